#include "platform/store/worklist/WorklistListingClass.h"

#include "components/InstrumentRun.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistTable.h"
#include "platform/store/worklist/WorklistTimeCreated.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <span>

namespace {

using TestsByEntry = QHash<qint32, QList<TestKitInfoItem>>;

// What a kind's statement adds to the Worklist row: the kind's own columns, the catalogue rows
// they come from, and how they land in the entry (read from column `first` on).
struct ListingKind
{
    WorklistKindNames names;
    QStringList columns;
    QString joins;
    void (*read)(const SqliteRows &query, int first, WorklistListingEntry &entry);
};

void ReadPatient(const SqliteRows &query, int first, WorklistListingEntry &entry)
{
    entry.AccNum = query.value<QString>(first);
    entry.LastName = query.value<QString>(first + 1);
    entry.FirstName = query.value<QString>(first + 2);
    entry.LinkToSampleID = query.value<qint32>(first + 3);
}

void ReadControl(const SqliteRows &query, int first, WorklistListingEntry &entry)
{
    entry.ControlName = query.value<QString>(first);
}

void ReadAdjustor(const SqliteRows &query, int first, WorklistListingEntry &entry)
{
    entry.AdjustorTestName = query.value<QString>(first);
    entry.AdjustorKitLot = query.value<qint32>(first + 1);
}

void ReadVerifier(const SqliteRows &query, int first, WorklistListingEntry &entry)
{
    entry.AccNum = query.value<QString>(first);
}

// The control lot and the adjustor definition are joined the way CtlData and AdjData find them,
// but outer: an entry whose catalogue row is gone is still listed, without the names.
std::span<const ListingKind> Kinds()
{
    static const ListingKind kinds[] = {
        {PatWLTable::Table().names,
         {PatWLTable::AccNum, PatWLTable::LastName, PatWLTable::FirstName,
          PatWLTable::LinkToSampleID},
         QString(),
         &ReadPatient},
        {CtlWLTable::Table().names,
         {ControlsTable::ControlName},
         QStringLiteral("LEFT JOIN %1 ON %2 = %3")
             .arg(ControlsTable::Name, ControlsTable::Id, CtlWLTable::ControlsID),
         &ReadControl},
        {AdjWLTable::Table().names,
         {TestsTable::TestName, KitLotsTable::LotNumber},
         QStringLiteral("LEFT JOIN (%1 JOIN %2 ON %3 = %4 JOIN %5 ON %6 = %7) ON %8 = %9")
             .arg(AdjustorsTable::Name, KitLotsTable::Name, KitLotsTable::Id,
                  AdjustorsTable::KitLotsId, TestsTable::Name, TestsTable::Id,
                  KitLotsTable::TestsId, AdjustorsTable::Id, AdjWLTable::AdjustorsID),
         &ReadAdjustor},
        {VerWLTable::Table().names, {VerWLTable::AccNum}, QString(), &ReadVerifier},
    };
    return kinds;
}

// The local times of a listing. Entries come in runs written within the same minute (an import
// writes hundreds at once), and reading a time costs more than the rest of its row: a time of the
// form the store writes ("yyyy-MM-ddTHH:mm:ss.zzzZ") takes its minute's local time, converted
// once, and adds its seconds; a time of any other form is converted whole.
class ListingTimes
{
public:
    QDateTime operator()(const QString &stored)
    {
        const std::optional<Split> split = splitOf(stored);
        if (!split)
            return m_localTimes(stored);
        auto minute = m_minutes.constFind(split->minute);
        if (minute == m_minutes.cend())
            minute = m_minutes.insert(split->minute, m_localTimes(stored.left(MinuteLength) +
                                                                  QStringLiteral(":00.000Z")));
        return minute->isValid() ? minute->addMSecs(split->msecs) : m_localTimes(stored);
    }

private:
    static constexpr qsizetype MinuteLength = 16;

    // The minute as the number its digits make, and the milliseconds into it.
    struct Split
    {
        qint64 minute;
        qint64 msecs;
    };

    static std::optional<Split> splitOf(const QString &stored)
    {
        static constexpr char Form[] = "0000-00-00T00:00:00.000Z";
        if (stored.size() != qsizetype(sizeof(Form)) - 1)
            return std::nullopt;
        qint64 minute = 0;
        qint64 rest = 0;
        for (qsizetype at = 0; at < stored.size(); ++at) {
            const char16_t c = stored[at].unicode();
            if (Form[at] != '0') {
                if (c != char16_t(Form[at]))
                    return std::nullopt;
                continue;
            }
            if (c < u'0' || c > u'9')
                return std::nullopt;
            qint64 &number = at < MinuteLength ? minute : rest;
            number = number * 10 + (c - u'0');
        }
        // Seconds and milliseconds as ssmmm; a leap second is left to the whole conversion.
        if (rest >= 60000)
            return std::nullopt;
        return Split{minute, rest};
    }

    LocalTimesCreated m_localTimes;
    QHash<qint64, QDateTime> m_minutes;
};

// Every test row at once, so the entries need no statement each.
TestsByEntry ReadTests(const Database &database)
{
    using namespace WorklistTable;
    SqliteRows select(database,
                      QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1, %6")
                          .arg(TestsEntry, TestsCode, TestsKitLot, TestsStatus, Tests, TestsId));
    TestsByEntry tests;
    while (select.next())
        tests[select.value<qint32>(0)].append(
            {select.value<QString>(1), select.value<QString>(2), select.value<QString>(3)});
    return tests;
}

void ReadKind(const Database &database, const ListingKind &kind, const TestsByEntry &tests,
              QList<WorklistListingEntry> &entries)
{
    const auto common = WorklistTable::Columns<WorklistRecord>();
    // The kind's table is walked in the order of its keys, each entry's Worklist row found by its
    // key: one look-up a row and nothing to sort (CROSS JOIN keeps the tables in this order).
    const QString statement =
        QStringLiteral(
            "SELECT %1, %2 FROM %4 CROSS JOIN %3 ON %6 = %5 %7 WHERE %8 = :kind ORDER BY %5")
            .arg(RecordColumns::NameList<WorklistRecord>(common),
                 kind.columns.join(QLatin1String(", ")), WorklistTable::Name, kind.names.table,
                 kind.names.key, WorklistTable::Id, kind.joins, WorklistTable::Kind);
    SqliteRows select(database, statement);
    select.bind(":kind", kind.names.kind);
    WorklistRecord row;
    ListingTimes localTimes;
    while (select.next()) {
        RecordColumns::Read<WorklistRecord>(select, common, row);
        WorklistListingEntry entry;
        entry.Kind = kind.names.kind;
        entry.PrimaryKey = row.id;
        entry.SampleStatus = row.sampleStatus;
        entry.SampleCupNum = qint16(row.sampleCupNum);
        entry.ManDilFact = qint16(row.manDilFact);
        entry.TimeCreated = localTimes(row.timeCreated);
        entry.Tests = tests.value(row.id);
        kind.read(select, int(common.size()), entry);
        entries.append(std::move(entry));
    }
}

} // namespace

WorklistListingClass::WorklistListingClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

QList<WorklistListingEntry> WorklistListingClass::ReadListing()
{
    QList<WorklistListingEntry> entries;
    Transaction transaction(*m_database);
    // Sized once: growing a list of thousands of entries copies it and maps fresh memory each time.
    entries.reserve(QueryValue(m_database->connection(),
                               QStringLiteral("SELECT COUNT(*) FROM %1").arg(WorklistTable::Name))
                        .toLongLong());
    const TestsByEntry tests = ReadTests(*m_database);
    for (const ListingKind &kind : Kinds())
        ReadKind(*m_database, kind, tests, entries);
    transaction.commit();
    return entries;
}

qint32 WorklistListingClass::EntriesInProcess()
{
    return QueryValue(m_database->connection(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> %3")
                          .arg(WorklistTable::Name, WorklistTable::SampleStatus)
                          .arg(RunStatus::Pending))
        .toInt();
}
