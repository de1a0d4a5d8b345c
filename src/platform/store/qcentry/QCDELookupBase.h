#pragma once

#include "platform/store/StoreError.h"
#include "platform/store/WorklistError.h"

#include <QList>

// What the QC record objects share: Open before use, the rows of the last Fetch with a current
// one, and nothing after Close. Interface is the object's interface, Row the value it shows.
template <typename Interface, typename Row> class QCDELookupBase : public Interface
{
public:
    void Open() override { m_open = true; }

    bool Eof() override
    {
        requireOpen();
        return m_rows.isEmpty() || m_index >= m_rows.size();
    }

    bool Bof() override
    {
        requireOpen();
        return m_rows.isEmpty() || m_index < 0;
    }

    bool MoveFirst() override
    {
        requireOpen();
        m_index = 0;
        return !m_rows.isEmpty();
    }

    bool MoveNext() override
    {
        if (Eof())
            return false;
        ++m_index;
        return true;
    }

    bool MoveLast() override
    {
        requireOpen();
        m_index = m_rows.size() - 1;
        return !m_rows.isEmpty();
    }

    void Close() override
    {
        m_open = false;
        m_rows.clear();
    }

protected:
    void requireOpen() const
    {
        if (!m_open)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("The QC look-up object is not open."));
    }

    // The rows of a Fetch, the first current.
    void load(QList<Row> rows)
    {
        m_rows = std::move(rows);
        m_index = 0;
    }

    const Row &current(const char *property)
    {
        if (Bof() || Eof())
            WorklistError::RaiseNoCurrentEntry(QLatin1String(property));
        return m_rows.at(m_index);
    }

    QList<Row> &rows() { return m_rows; }
    qsizetype index() const { return m_index; }
    void setIndex(qsizetype index) { m_index = index; }

private:
    QList<Row> m_rows;
    qsizetype m_index = 0;
    bool m_open = false;
};
