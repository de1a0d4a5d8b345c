#pragma once

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/ReviewRows.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoredTime.h"
#include "platform/store/WorklistError.h"
#include "platform/store/review/SampleListingQuery.h"
#include "platform/store/review/SampleRangeCursor.h"
#include "platform/store/run/SampleTables.h"

#include <memory>
#include <optional>
#include <span>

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
// columns to read after the common ones, how to copy them from a row (from column `first`),
// the columns a list of its samples shows (SampleListing): texts in the order the kind's
// ListedText numbers them, then numbers in that of its ListedNumber; and the text criteria (by
// their number) that an index of their own can find.
template <typename Record> struct SampleKindTable
{
    WorklistKindNames names;
    QString columns;
    void (*read)(const SqliteRows &query, int first, Record &record);
    QStringList listedTexts;
    QStringList listedNumbers = {};
    std::span<const qint32> indexedCriteria = {};
};

// What the four sample record objects share: the selection of the kind's samples by time range
// and criteria, stepping through it, and the current sample read once while it stays current.
// A time range is stepped through by the index (SampleRangeCursor), never read whole; a search
// reads its matches whole, as a list shows them (Listing).
// Interface is the kind's interface, Record its record (deriving from SampleRecord).
template <typename Interface, typename Record> class SampleCollabBase : public Interface
{
public:
    SampleCollabBase(std::shared_ptr<Database> database, const SampleKindTable<Record> &table)
        : m_database(std::move(database)), m_table(table),
          m_rowStatement(RowStatement(table, QStringLiteral("= :id"))),
          m_range(*m_database, table.names)
    {}
    // The current sample may be one of its own rows.
    SampleCollabBase(const SampleCollabBase &) = delete;
    SampleCollabBase &operator=(const SampleCollabBase &) = delete;

    bool RefreshByDateTime(const QDateTime &dtFrom, const QDateTime &dtTo) override
    {
        requireOpen();
        forget();
        m_selection = {WorklistFilter(), dtFrom, dtTo};
        m_keysRead.reset({});
        m_range.select(dtFrom, dtTo);
        m_searched = false;
        return true;
    }

    bool FetchByKey(qint32 lPrimaryKey) override
    {
        requireOpen();
        forget();
        m_current = find(lPrimaryKey);
        m_selection = {WorklistFilter(), QDateTime(), QDateTime(), lPrimaryKey};
        m_keysRead.reset(m_current ? QList<qint32>{lPrimaryKey} : QList<qint32>());
        m_searched = true;
        return m_current.has_value();
    }

    bool MoveFirst() override
    {
        return step([](auto &selection) { return selection.moveFirst(); });
    }
    bool MoveLast() override
    {
        return step([](auto &selection) { return selection.moveLast(); });
    }
    bool MoveNext() override
    {
        return step([](auto &selection) { return selection.moveNext(); });
    }
    bool MovePrevious() override
    {
        return step([](auto &selection) { return selection.movePrevious(); });
    }
    bool Eof() override
    {
        return step([](auto &selection) { return selection.eof(); });
    }
    bool Bof() override
    {
        return step([](auto &selection) { return selection.bof(); });
    }

    bool GoToRec(qint32 lPrimaryKey) override
    {
        requireOpen();
        if (!m_searched)
            return m_range.find(lPrimaryKey);
        return m_keysRead.find([lPrimaryKey](qint32 key) { return key == lPrimaryKey; });
    }

    void Close() override
    {
        m_keysRead.close();
        forget();
    }

    std::shared_ptr<const SampleListing> Listing() override
    {
        requireOpen();
        if (!m_listing)
            m_listing = readListing();
        return m_listing;
    }

    qint32 PrimaryKey() override { return currentKey("PrimaryKey"); }
    qint32 SampleID() override { return sample("SampleID").sampleId; }
    qint32 SampleStatus() override { return sample("SampleStatus").status; }
    qint16 SampleCupNum() override { return qint16(sample("SampleCupNum").cupNum); }
    QDateTime TimeRead() override { return ReadStoredTime(sample("TimeRead").timeRead); }

protected:
    // Criteria of a Search: the cup is checked as the worklist checks it. The samples a search
    // found are shown all at once, in a list: what the list shows of them is read in the
    // statement that finds them, and each sample whole only as it becomes current.
    bool search(const WorklistFilter &filter, const QDateTime &from, const QDateTime &to)
    {
        WorklistError::RequireRange(QStringLiteral("The cup searched for"), filter.sampleCupNum, 0,
                                    999);
        requireOpen();
        forget();
        m_selection = {filter, from, to};
        m_listing = readListing();
        QList<qint32> keys;
        keys.reserve(m_listing->Count());
        for (qint32 row = 0; row < m_listing->Count(); ++row)
            keys.append(m_listing->PrimaryKey(row));
        m_keysRead.reset(std::move(keys));
        m_searched = true;
        return true;
    }

    void requireOpen() const { m_keysRead.requireOpen(); }

    const Record &sample(const char *property)
    {
        const qint32 key = currentKey(property);
        if (!m_current || m_current->id != key)
            m_current = read(key);
        return *m_current;
    }

private:
    // What the last RefreshByDateTime, Search or FetchByKey selected.
    struct Selection
    {
        WorklistFilter filter;
        QDateTime from;
        QDateTime to;
        std::optional<qint32> key = std::nullopt;
    };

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

    // The same on the selection of a search or on that of a range.
    template <typename Step> bool step(Step onSelection)
    {
        requireOpen();
        return m_searched ? onSelection(m_keysRead) : onSelection(m_range);
    }

    // The samples read before are no longer current.
    void forget()
    {
        m_current.reset();
        m_listing.reset();
    }

    qint32 currentKey(const char *property) const
    {
        if (m_searched)
            return m_keysRead.current(property);
        requireOpen();
        if (const std::optional<qint32> key = m_range.current())
            return *key;
        StoreError::Raise(StoreError::NoCurrentRow,
                          QStringLiteral("The sample record object.%1: no row is current.")
                              .arg(QLatin1String(property)));
    }

    std::shared_ptr<SampleListingBlock> readListing() const
    {
        const auto &[filter, from, to, key] = m_selection;
        const SampleListingQuery::Listed listed{m_table.listedTexts, m_table.listedNumbers,
                                                m_table.indexedCriteria};
        if (key)
            return SampleListingQuery::ReadOne(*m_database, m_table.names, listed, *key);
        return SampleListingQuery::Read(*m_database, m_table.names, listed, filter, from, to);
    }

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
    QString m_rowStatement;
    // The selection of a Search, read whole with its listing; that of a range, stepped through.
    ReviewRows<qint32> m_keysRead{"The sample record object"};
    SampleRangeCursor m_range;
    bool m_searched = true;
    Selection m_selection;
    // The current sample, read when it became current.
    std::optional<Record> m_current;
    // What a list shows of the selection, once asked for.
    std::shared_ptr<SampleListingBlock> m_listing;
};
