#pragma once

#include "platform/store/qcentry/QCDELookupBase.h"

#include <optional>

// A QC record object whose current row can be changed: property writes go to a copy of the
// current row, and Update() stores that copy. A move or a new Fetch drops unstored changes.
template <typename Interface, typename Row>
class QCDEEditBase : public QCDELookupBase<Interface, Row>
{
    using Base = QCDELookupBase<Interface, Row>;

public:
    bool MoveFirst() override { return dropChanges(), Base::MoveFirst(); }
    bool MoveNext() override { return dropChanges(), Base::MoveNext(); }
    bool MoveLast() override { return dropChanges(), Base::MoveLast(); }

    void Update() override
    {
        if (!m_edit)
            return;
        updateRow(*m_edit);
        this->rows()[this->index()] = *m_edit;
        m_edit.reset();
    }

    void Close() override
    {
        dropChanges();
        Base::Close();
    }

protected:
    // Stores the changed row; a refused value raises StoreError::Refused.
    virtual void updateRow(const Row &row) = 0;

    void loadRows(QList<Row> rows)
    {
        dropChanges();
        this->load(std::move(rows));
    }

    // The row that reads see: the changed copy when there is one.
    const Row &shown(const char *property) { return m_edit ? *m_edit : this->current(property); }

    Row &editable(const char *property)
    {
        if (!m_edit)
            m_edit = this->current(property);
        return *m_edit;
    }

    virtual void dropChanges() { m_edit.reset(); }

private:
    std::optional<Row> m_edit;
};

// A QC record object that also adds and deletes rows. A pending new row (AddNew) is current
// until Update stores it, which leaves it current with its key, or CancelUpdate drops it.
template <typename Interface, typename Row>
class QCDERecordBase : public QCDEEditBase<Interface, Row>
{
    using Base = QCDEEditBase<Interface, Row>;

public:
    bool Eof() override { return !m_pending && Base::Eof(); }
    bool Bof() override { return !m_pending && Base::Bof(); }

    void AddNew() override
    {
        this->requireOpen();
        dropChanges();
        m_pending = Row{};
    }

    void Update() override
    {
        if (!m_pending) {
            Base::Update();
            return;
        }
        Row row = *m_pending;
        row.id = insertRow(row);
        m_pending.reset();
        this->rows().append(row);
        this->setIndex(this->rows().size() - 1);
    }

    void CancelUpdate() override { dropChanges(); }

    void Delete() override
    {
        if (m_pending)
            WorklistError::RaiseNoCurrentEntry(QStringLiteral("Delete"));
        const qint32 key = this->current("Delete").id;
        deleteRow(key);
        Base::dropChanges();
        this->rows().removeAt(this->index());
    }

protected:
    // Stores a new row and gives its key.
    virtual qint32 insertRow(const Row &row) = 0;
    virtual void deleteRow(qint32 key) = 0;

    const Row &shown(const char *property)
    {
        return m_pending ? *m_pending : Base::shown(property);
    }

    Row &editable(const char *property)
    {
        return m_pending ? *m_pending : Base::editable(property);
    }

    void dropChanges() override
    {
        m_pending.reset();
        Base::dropChanges();
    }

private:
    std::optional<Row> m_pending;
};
