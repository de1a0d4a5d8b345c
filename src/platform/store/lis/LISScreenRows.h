#pragma once

#include "components/ConfigData.h"
#include "components/LISScreenData.h"
#include "platform/store/StoreError.h"
#include "platform/store/lis/LISResultBlock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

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

// The results table: a block of results read whole, and which is current.
class LISResultRows
{
public:
    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close() { m_open = false; }
    void assign(std::shared_ptr<LISResultBlock> block)
    {
        m_block = std::move(block);
        m_current = 0;
    }
    const std::shared_ptr<LISResultBlock> &block() const { return m_block; }
    bool moveFirst()
    {
        m_current = 0;
        return m_block->Count() > 0;
    }
    bool moveNext()
    {
        if (m_current < m_block->Count())
            ++m_current;
        return m_current < m_block->Count();
    }
    bool find(qint32 key)
    {
        const std::optional<qint32> row = m_block->rowOf(key);
        if (row)
            m_current = *row;
        return row.has_value();
    }
    // The number of the current result in the block.
    qint32 currentRow() const
    {
        if (!m_open)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("An LIS screen table is closed."));
        if (m_current >= m_block->Count())
            StoreError::Raise(StoreError::Failed,
                              QStringLiteral("An LIS screen table has no current row."));
        return m_current;
    }
    LISResultRow &current() { return m_block->rows[size_t(currentRow())]; }

private:
    std::shared_ptr<LISResultBlock> m_block = std::make_shared<LISResultBlock>();
    qint32 m_current = 0;
    bool m_open = false;
};

// The current rows the LIS screen's records read, shared by the wrapper that fills them.
class LISScreenRecordsetsClass final : public LISScreenRecordsets
{
public:
    LISResultRows results;
    LISScreenRows<LISOrderRow> orders;
    LISNamedRows tests;
    LISNamedRows patients;
    LISNamedRows controls;
    // The configuration record, for the settings.
    std::shared_ptr<ConfigDAWrapper> config;
};
