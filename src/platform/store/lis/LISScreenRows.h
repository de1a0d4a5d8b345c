#pragma once

#include "components/ConfigData.h"
#include "components/LISScreenData.h"
#include "platform/store/StoreError.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

// A result on the LIS list, as its record reads it.
struct LISResultRow
{
    qint32 key = 0; // Res_ID
    qint32 type = 0;
    qint16 cup = 0;
    QString accession;
    qint32 dilution = 1;
    qint32 testId = 0;
    qint32 samplesId = 0;
    QString text;
    QString flags;
    qint32 status = 0;
    qint16 sentStatus = 0;
    QDateTime orderRecd;
    bool tagged = false;
};

struct LISOrderRow
{
    QString accession;
    QString name;
    QString testName;
};

// A test or a sample by its key, with the name the list shows.
struct LISNamedRow
{
    qint32 key = 0;
    QString name;
};

// The rows of one table of the wrapper and which is current.
template <typename Row> class LISScreenRows
{
public:
    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close() { m_open = false; }
    void assign(QList<Row> rows)
    {
        m_rows = std::move(rows);
        m_current = 0;
    }
    bool moveFirst()
    {
        m_current = 0;
        return !m_rows.isEmpty();
    }
    bool moveNext()
    {
        if (m_current < m_rows.size())
            ++m_current;
        return m_current < m_rows.size();
    }
    void moveTo(qsizetype index) { m_current = index; }
    Row &current()
    {
        if (!m_open)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("An LIS screen table is closed."));
        if (m_current >= m_rows.size())
            StoreError::Raise(StoreError::Failed,
                              QStringLiteral("An LIS screen table has no current row."));
        return m_rows[m_current];
    }
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
    qsizetype m_current = 0;
    bool m_open = false;
};

// A table whose rows are found by their key.
template <typename Row> class LISKeyedRows : public LISScreenRows<Row>
{
public:
    void assignKeyed(QList<Row> rows)
    {
        m_index.clear();
        m_index.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            m_index.insert(rows.at(i).key, i);
        this->assign(std::move(rows));
    }
    bool find(qint32 key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.cend())
            return false;
        this->moveTo(*found);
        return true;
    }

private:
    QHash<qint32, qsizetype> m_index;
};

using LISNamedRows = LISKeyedRows<LISNamedRow>;

// The current rows the LIS screen's records read, shared by the wrapper that fills them.
class LISScreenRecordsetsClass final : public LISScreenRecordsets
{
public:
    LISKeyedRows<LISResultRow> results;
    LISScreenRows<LISOrderRow> orders;
    LISNamedRows tests;
    LISNamedRows patients;
    LISNamedRows controls;
    // The configuration record, for the settings.
    std::shared_ptr<ConfigDAWrapper> config;
};
