#pragma once

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/ReviewRows.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoredTime.h"
#include "platform/store/WorklistError.h"
#include "platform/store/review/SampleKeyQuery.h"
#include "platform/store/run/SampleTables.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// What every stored sample row holds, whatever its kind.
struct SampleRecord
{
    qint32 id = 0;
    qint32 sampleId = 0;
    qint32 status = 0;
    qint32 cupNum = 0;
    QString timeRead;
};

// What the sample statements need to know of a kind: its table and search columns, the kind's
// columns to read after the common ones, and how to copy them from a row (from column `first`).
template <typename Record> struct SampleKindTable
{
    WorklistKindNames names;
    QString columns;
    void (*read)(const SqliteRows &query, int first, Record &record);
};

// What the four sample record objects share: the selection of the kind's samples by time range
// and criteria, stepping through it, and the current sample read once while it stays current.
// Interface is the kind's interface, Record its record (deriving from SampleRecord).
template <typename Interface, typename Record> class SampleCollabBase : public Interface
{
public:
    SampleCollabBase(std::shared_ptr<Database> database, const SampleKindTable<Record> &table)
        : m_database(std::move(database)), m_table(table), m_keys(*m_database, table.names),
          m_rowStatement(RowStatement(table, QStringLiteral("= :id"))),
          m_searchStatement(SampleKeyQuery::Statement(table.names, RowColumns(table)))
    {}
    // The current sample may be one of its own rows.
    SampleCollabBase(const SampleCollabBase &) = delete;
    SampleCollabBase &operator=(const SampleCollabBase &) = delete;

    bool RefreshByDateTime(const QDateTime &dtFrom, const QDateTime &dtTo) override
    {
        return select(WorklistFilter(), dtFrom, dtTo);
    }

    bool FetchByKey(qint32 lPrimaryKey) override
    {
        m_keysRead.requireOpen();
        forget();
        std::optional<Record> found = find(lPrimaryKey);
        if (!found) {
            m_keysRead.reset({});
            return false;
        }
        m_readAhead.push_back(std::move(*found));
        m_keysRead.reset({lPrimaryKey});
        return true;
    }

    bool MoveFirst() override { return m_keysRead.moveFirst(); }
    bool MoveLast() override { return m_keysRead.moveLast(); }
    bool MoveNext() override { return m_keysRead.moveNext(); }
    bool MovePrevious() override { return m_keysRead.movePrevious(); }
    bool Eof() override { return m_keysRead.eof(); }
    bool Bof() override { return m_keysRead.bof(); }

    bool GoToRec(qint32 lPrimaryKey) override
    {
        return m_keysRead.find([lPrimaryKey](qint32 key) { return key == lPrimaryKey; });
    }

    void Close() override
    {
        m_keysRead.close();
        forget();
    }

    qint32 PrimaryKey() override { return m_keysRead.current("PrimaryKey"); }
    qint32 SampleID() override { return sample("SampleID").sampleId; }
    qint32 SampleStatus() override { return sample("SampleStatus").status; }
    qint16 SampleCupNum() override { return qint16(sample("SampleCupNum").cupNum); }
    QDateTime TimeRead() override { return ReadStoredTime(sample("TimeRead").timeRead); }

protected:
    // Criteria of a Search: the cup is checked as the worklist checks it. The samples a search
    // found are shown all at once, in a list: they are read whole in the statement that finds
    // them, rather than one each as the walk reaches them.
    bool search(const WorklistFilter &filter, const QDateTime &from, const QDateTime &to)
    {
        WorklistError::RequireRange(QStringLiteral("The cup searched for"), filter.sampleCupNum, 0,
                                    999);
        m_keysRead.requireOpen();
        forget();
        SqliteRows found(*m_database, m_searchStatement);
        SampleKeyQuery::Bind(found, m_table.names, filter, from, to);
        QList<qint32> keys;
        std::vector<Record> records;
        while (found.next()) {
            records.push_back(recordOf(found));
            keys.append(records.back().id);
        }
        m_readAhead = std::move(records);
        m_keysRead.reset(std::move(keys));
        return true;
    }

    void requireOpen() const { m_keysRead.requireOpen(); }

    const Record &sample(const char *property)
    {
        const qint32 key = m_keysRead.current(property);
        if (!m_shown || m_shown->id != key) {
            const auto at = std::size_t(m_keysRead.position());
            if (at < m_readAhead.size() && m_readAhead[at].id == key) {
                m_shown = &m_readAhead[at];
            } else {
                m_current = read(key);
                m_shown = &*m_current;
            }
        }
        return *m_shown;
    }

private:
    // What a sample row is read from, the key first.
    static QString RowColumns(const SampleKindTable<Record> &table)
    {
        namespace Samples = SamplesTable;
        return QStringLiteral("%1, %2, %3, %4, %5, %6")
            .arg(Samples::Id, Samples::SampleID, Samples::Status, Samples::CupNum,
                 Samples::TimeRead, table.columns);
    }

    // The samples whose key is `condition` (as "= :id").
    static QString RowStatement(const SampleKindTable<Record> &table, const QString &condition)
    {
        namespace Samples = SamplesTable;
        return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %5 %6")
            .arg(RowColumns(table), Samples::Name, table.names.table, table.names.key, Samples::Id,
                 condition);
    }

    // The samples read before are no longer current.
    void forget()
    {
        m_shown = nullptr;
        m_current.reset();
        m_readAhead.clear();
    }

    bool select(const WorklistFilter &filter, const QDateTime &from, const QDateTime &to)
    {
        m_keysRead.requireOpen();
        forget();
        m_keysRead.reset(m_keys.run(filter, from, to));
        return true;
    }

    // Rows are read on SQLite's own handle: QtSql would turn every value of every row into a
    // QVariant and a UTF-16 copy first, which for the thousands of samples a search can find
    // costs more than reading them.
    Record recordOf(const SqliteRows &row) const
    {
        Record record;
        record.id = row.value<qint32>(0);
        record.sampleId = row.value<qint32>(1);
        record.status = row.value<qint32>(2);
        record.cupNum = row.value<qint32>(3);
        record.timeRead = row.value<QString>(4);
        m_table.read(row, 5, record);
        return record;
    }

    std::optional<Record> find(qint32 key)
    {
        SqliteRows row(*m_database, m_rowStatement);
        row.bind(":id", key);
        if (!row.next())
            return std::nullopt;
        return recordOf(row);
    }

    Record read(qint32 key)
    {
        std::optional<Record> record = find(key);
        if (!record)
            StoreError::Raise(StoreError::NoCurrentRow,
                              QStringLiteral("Sample %1 is no longer stored.").arg(key));
        return std::move(*record);
    }

    std::shared_ptr<Database> m_database;
    const SampleKindTable<Record> &m_table;
    SampleKeyQuery m_keys;
    QString m_rowStatement;
    QString m_searchStatement;
    ReviewRows<qint32> m_keysRead{"The sample record object"};
    // The sample read alone, when the current one is not among those read ahead.
    std::optional<Record> m_current;
    // The current sample, read alone or ahead: not copied as the walk steps through a search.
    const Record *m_shown = nullptr;
    // The samples of the last search, read with it, in its order (no room of its own per
    // sample); a sample not found at its key's place here is read alone.
    std::vector<Record> m_readAhead;
};
