/*
 * Builds the run plan the simulated instrument works from, reading the worklist and catalogue
 * tables through prepared queries held for the object's life. EntriesToRun and EntryToRun share
 * one path: readCatalogue rereads the catalogue, readEntry turns each pending entry row into a
 * PlannedSample, testsOf picks its test choices by kind, plannedTest resolves each choice to a kit
 * lot and range, and FillRunTargets adds the targets. m_tests is shared state, and testsOf and
 * orderedTests rely on readCatalogue having filled it earlier in the same call. RestartStarted,
 * LaboratoryDay and KitRegistry each do their own read or write on the same database.
 */
#include "platform/store/run/RunPlanClass.h"

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/catalogue/ShippedDatesSchema.h"
#include "platform/store/run/RunJudgement.h"
#include "platform/store/run/RunJudgementTables.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/LISOrdersTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistTable.h"
#include "rules/AdjustmentCurve.h"

#include <QScopeGuard>

namespace {

// A patient without LIS orders runs a panel of two to four consecutive catalogue tests; the
// entry's key picks the panel, so a run is the same every time.
constexpr qint32 SmallestPanel = 2;
// The panel size is SmallestPanel plus the key modulo PanelSizes. Key 7 gives 2 + 1 = 3 tests, key
// 8 gives 2 + 2 = 4, and key 9 gives 2 + 0 = 2.
constexpr qint32 PanelSizes = 3;

// The entries not started that have a cup and that the condition picks, in cup order. An entry
// without a cup is not offered: the instrument has no cup to load it from until it is given one.
QString EntriesStatement(const QString &condition)
{
    using namespace WorklistTable;
    // readEntry reads columns 0 to 14 in this order. COALESCE turns missing rows of the
    // left-joined kind tables into '' or 0, so every entry yields a full row whatever its kind.
    // The accession comes from the patient table, or from the verifier table when there is no
    // patient row. The condition is appended directly after the cup test, so it must start with "
    // AND".
    return QStringLiteral(
               "SELECT %1, %2, %3, %4,"
               " COALESCE(%5, %6, ''), COALESCE(%7, ''), COALESCE(%8, ''),"
               " COALESCE(%9, 0), COALESCE(%10, 0), COALESCE(%11, 0),"
               " COALESCE(%12, ''), COALESCE(%13, 0), COALESCE(%14, 0), COALESCE(%15, 0),"
               " COALESCE(%16, '') FROM %17")
               .arg(Id, Kind, SampleCupNum, ManDilFact, PatWLTable::AccNum, VerWLTable::AccNum,
                    PatWLTable::LastName, PatWLTable::FirstName, CtlWLTable::ControlsID)
               .arg(CtlWLTable::ControlLevel, AdjWLTable::AdjustorsID, VerWLTable::VerifierLotNum,
                    VerWLTable::VerifierLevel, VerWLTable::VerifierLowRange,
                    VerWLTable::VerifierHighRange, ControlsTable::ControlName, Name) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %3"
                          " LEFT JOIN %6 ON %7 = %3 LEFT JOIN %8 ON %9 = %3")
               .arg(PatWLTable::Name, PatWLTable::WorklistId, Id, CtlWLTable::Name,
                    CtlWLTable::WorklistId, AdjWLTable::Name, AdjWLTable::WorklistId,
                    VerWLTable::Name, VerWLTable::WorklistId) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3")
               .arg(ControlsTable::Name, ControlsTable::Id, CtlWLTable::ControlsID) +
           // One cup for two entries: the older first.
           QStringLiteral(" WHERE %1 = %2 AND %3 <> 0%4 ORDER BY %3, %5, %6")
               .arg(SampleStatus)
               .arg(RunStatus::Pending)
               .arg(SampleCupNum, condition, TimeCreated, Id);
}

// Yields at most one row for a test: its newest registered kit lot, chosen by latest RegisteredAt
// and then by highest kit lot key, together with the main range limits. Each limit is 0 when the
// test has no main range row. Because the join to kit lots is an inner join with Registered = 1, a
// test with no registered lot yields no row.
QString TestDetailsStatement()
{
    using namespace TestsTable;
    using namespace TestRangesTable;
    return QStringLiteral("SELECT %1, %2, %3, %4, COALESCE(%5, 0), COALESCE(%6, 0) FROM %7"
                          " JOIN %8 ON %9 = %10")
               .arg(TestName, Decimals, KitLotsTable::Id, KitLotsTable::LotNumber, LowLimit,
                    HighLimit, TestsTable::Name, KitLotsTable::Name, KitLotsTable::TestsId)
               .arg(TestsTable::Id) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 AND %4 = %5 WHERE %3 = :id AND %6 = 1"
                          " ORDER BY %7 DESC, %8 DESC LIMIT 1")
               .arg(TestRangesTable::Name, TestsId, TestsTable::Id, RangeNum)
               .arg(MainRange)
               .arg(KitRegistryColumns::Registered, KitRegistryColumns::RegisteredAt,
                    KitLotsTable::Id);
}

// Every kit lot with its test's name, registered or not; KitRegistry reads the columns by
// position.
QString KitRegistryStatement()
{
    using namespace KitLotStateColumns;
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 JOIN %9 ON %10 = %11")
        .arg(TestsTable::TestName, KitLotsTable::LotNumber, KitRegistryColumns::Registered,
             Expiration, LastAdjustment, AdjustmentDue, StatusMode, KitLotsTable::Name,
             TestsTable::Name)
        .arg(TestsTable::Id, KitLotsTable::TestsId);
}

} // namespace

// m_entries and m_entry use the same statement, with m_entry narrowed to a single entry key, so
// both return only pending entries that have a cup. m_adjustorKit yields the adjustor's kit lot
// only while that lot is registered.
RunPlanClass::RunPlanClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_entries(*m_database, EntriesStatement(QString())),
      m_entry(*m_database,
              EntriesStatement(QStringLiteral(" AND %1 = :id").arg(WorklistTable::Id))),
      m_catalogue(*m_database, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                   .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name)),
      m_orders(*m_database,
               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :accNum AND %4 = :kind"
                              " ORDER BY %5")
                   .arg(LISOrdersTable::TestName, LISOrdersTable::Name, LISOrdersTable::AccNum,
                        LISOrdersTable::Kind, LISOrdersTable::Id)),
      m_controlTests(*m_database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id ORDER BY %4")
                                      .arg(TestsControlsTable::TestsId, TestsControlsTable::Name,
                                           TestsControlsTable::ControlsId, TestsControlsTable::Id)),
      m_adjustorKit(*m_database,
                    QStringLiteral("SELECT %1, %2, %3 FROM %4 JOIN %5 ON %2 = %6 WHERE %7 = :id"
                                   " AND %8 = 1")
                        .arg(KitLotsTable::TestsId, KitLotsTable::Id, KitLotsTable::LotNumber,
                             AdjustorsTable::Name, KitLotsTable::Name, AdjustorsTable::KitLotsId,
                             AdjustorsTable::Id, KitRegistryColumns::Registered)),
      m_testDetails(*m_database, TestDetailsStatement()),
      m_kitRegistry(*m_database, KitRegistryStatement()), m_worklist(*m_database)
{}

// Entries whose tests all turn out unrunnable are skipped and do not count toward nMax, so the
// loop may read more than nMax rows of the worklist.
QList<PlannedSample> RunPlanClass::EntriesToRun(qint32 nMax)
{
    readCatalogue();
    QList<PlannedSample> planned;
    // With no catalogue tests no entry could be given any test, and testsOf would take a modulo by
    // a count of 0, so nothing is planned.
    if (nMax <= 0 || m_tests.isEmpty())
        return planned;
    // The entries are read one by one, so a short plan does not read the whole worklist; the
    // read ends however the plan does, so no snapshot stays held.
    m_entries.exec();
    // The guard finishes the query on every exit, including when withTests or FillRunTargets
    // raises partway through.
    const auto finish = qScopeGuard([this] { m_entries.finish(); });
    while (planned.size() < nMax && m_entries.next()) {
        if (std::optional<PlannedSample> sample = withTests(readEntry(m_entries)))
            planned.append(std::move(*sample));
    }
    return planned;
}

// Yields nothing when the key names no entry, or names an entry that is no longer pending or has
// no cup (the shared statement filters those out), or when none of its tests can be run.
std::optional<PlannedSample> RunPlanClass::EntryToRun(qint32 lWorklistID)
{
    readCatalogue();
    if (m_tests.isEmpty())
        return std::nullopt;
    m_entry.bind(QStringLiteral(":id"), lWorklistID).exec();
    std::optional<PlannedSample> sample;
    if (m_entry.next())
        sample = readEntry(m_entry);
    // The query is finished before withTests runs its own queries.
    m_entry.finish();
    return sample ? withTests(std::move(*sample)) : std::nullopt;
}

std::optional<PlannedSample> RunPlanClass::withTests(PlannedSample sample)
{
    for (const TestChoice &choice : testsOf(sample))
        if (const std::optional<PlannedTest> test = plannedTest(choice, sample))
            sample.Tests.append(*test);
    if (sample.Tests.isEmpty())
        return std::nullopt;
    // Targets are filled only after the tests are chosen, because FillRunTargets works through
    // sample.Tests.
    FillRunTargets(*m_database, sample);
    return sample;
}

QList<NamedEntry> RunPlanClass::RestartStarted()
{
    // The no-wait setting is held for the whole transaction. commit is reached only when
    // restartStarted returns normally.
    const NoLockWait atOnce(*m_database);
    Transaction transaction(*m_database);
    const QList<NamedEntry> restarted = m_worklist.restartStarted();
    transaction.commit();
    return restarted;
}

QDate RunPlanClass::LaboratoryDay()
{
    // The query is built on each call rather than held. Only the first row is read, and an empty
    // table or text that is not an ISO date gives an invalid QDate.
    SqlQuery day(
        *m_database,
        QStringLiteral("SELECT %1 FROM %2").arg(ShippedDatesTable::Day, ShippedDatesTable::Name));
    day.exec();
    return day.next() ? QDate::fromString(day.value<QString>(0), Qt::ISODate) : QDate();
}

QList<RegistryKitLot> RunPlanClass::KitRegistry()
{
    // Read every second, and whenever a screen shows a pack: never held up by another
    // program's lock, it is read again instead.
    const NoLockWait atOnce(*m_database);
    QList<RegistryKitLot> lots;
    m_kitRegistry.exec();
    while (m_kitRegistry.next()) {
        RegistryKitLot lot;
        lot.TestName = m_kitRegistry.value<QString>(0);
        lot.KitLot = m_kitRegistry.value<qint32>(1);
        lot.Standing.Registered = m_kitRegistry.value<bool>(2);
        lot.Standing.Expiration = QDate::fromString(m_kitRegistry.value<QString>(3), Qt::ISODate);
        lot.Standing.LastAdjustment = ReadStoredTime(m_kitRegistry.value<QString>(4));
        lot.Standing.AdjustmentDue = ReadStoredTime(m_kitRegistry.value<QString>(5));
        // True only when the stored status mode equals AdjustmentFailed; every other mode reads as
        // not failed.
        lot.Standing.LastAdjustmentFailed =
            m_kitRegistry.value<qint32>(6) == KitStatusMode::AdjustmentFailed;
        lots.append(lot);
    }
    m_kitRegistry.finish();
    return lots;
}

PlannedSample RunPlanClass::readEntry(const SqlQuery &row)
{
    PlannedSample sample;
    sample.WorklistID = row.value<qint32>(0);
    sample.Kind = row.value<qint32>(1);
    // The cup is narrowed to qint16, so the stored number is expected to fit in that range.
    sample.Cup = qint16(row.value<qint32>(2));
    // A dilution of 0 is an entry made without one.
    sample.Dilution = qMax(1, row.value<qint32>(3));
    sample.Accession = row.value<QString>(4);
    sample.LastName = row.value<QString>(5);
    sample.FirstName = row.value<QString>(6);
    sample.ControlsID = row.value<qint32>(7);
    sample.ControlLevel = row.value<qint32>(8);
    sample.AdjustorsID = row.value<qint32>(9);
    sample.VerifierLot = row.value<QString>(10);
    sample.VerifierLevel = row.value<qint32>(11);
    sample.VerifierLow = row.value<double>(12);
    sample.VerifierHigh = row.value<double>(13);
    sample.ControlName = row.value<QString>(14);
    return sample;
}

QList<RunPlanClass::TestChoice> RunPlanClass::testsOf(const PlannedSample &sample)
{
    // count is at least 1 here, because both callers return before planning when m_tests is empty.
    const qint32 count = qint32(m_tests.size());
    const qint32 start = sample.WorklistID % count;
    switch (sample.Kind) {
    case WorklistKind::Patient: {
        QList<TestChoice> tests = orderedTests(sample.Accession, WorklistKind::Patient);
        if (!tests.isEmpty())
            return tests;
        // Example: with a catalogue of 5 tests and key 8, start is 8 % 5 = 3 and size is min(5, 2
        // + 8 % 3) = 4. The tests at positions 3, 4, 0 and 1 are run, wrapping back to the start.
        // A catalogue of 2 tests caps every panel at 2.
        const qint32 size = qMin(count, SmallestPanel + sample.WorklistID % PanelSizes);
        for (qint32 index = 0; index < size; ++index)
            tests.append(TestChoice{m_tests.at((start + index) % count).id});
        return tests;
    }
    case WorklistKind::Control:
        return controlTests(sample.ControlsID);
    case WorklistKind::Adjustor:
        return adjustorTest(sample.AdjustorsID);
    // Every kind other than patient, control and adjustor is planned as a verifier with one test:
    // its first LIS order for the accession, otherwise the catalogue test at position key modulo
    // count. For example, key 7 with 5 tests gives position 2.
    default: {
        const QList<TestChoice> ordered = orderedTests(sample.Accession, WorklistKind::Verifier);
        return {ordered.isEmpty() ? TestChoice{m_tests.at(start).id} : ordered.first()};
    }
    }
}

QList<RunPlanClass::TestChoice> RunPlanClass::orderedTests(const QString &accession, qint32 kind)
{
    QList<TestChoice> tests;
    // An entry without an accession cannot have orders, so no query is run.
    if (accession.isEmpty())
        return tests;
    m_orders.bind(QStringLiteral(":accNum"), accession).bind(QStringLiteral(":kind"), kind).exec();
    QList<qint32> ordered;
    while (m_orders.next()) {
        const QString name = m_orders.value<QString>(0);
        // An order for a test the catalogue does not hold cannot be run.
        for (const CatalogueTest &test : std::as_const(m_tests))
            if (test.name == name && !ordered.contains(test.id))
                ordered.append(test.id);
    }
    m_orders.finish();
    for (const qint32 id : ordered)
        tests.append(TestChoice{id});
    return tests;
}

QList<RunPlanClass::TestChoice> RunPlanClass::controlTests(qint32 controlsId)
{
    QList<TestChoice> tests;
    m_controlTests.bind(QStringLiteral(":id"), controlsId).exec();
    while (m_controlTests.next())
        tests.append(TestChoice{m_controlTests.value<qint32>(0)});
    m_controlTests.finish();
    return tests;
}

QList<RunPlanClass::TestChoice> RunPlanClass::adjustorTest(qint32 adjustorsId)
{
    QList<TestChoice> tests;
    m_adjustorKit.bind(QStringLiteral(":id"), adjustorsId).exec();
    // Only the first row is taken. The choice carries the adjustor's own kit lot, so plannedTest
    // does not replace it with the test's newest lot.
    if (m_adjustorKit.next())
        tests.append(TestChoice{m_adjustorKit.value<qint32>(0), m_adjustorKit.value<qint32>(1),
                                m_adjustorKit.value<qint32>(2)});
    m_adjustorKit.finish();
    return tests;
}

std::optional<PlannedTest> RunPlanClass::plannedTest(const TestChoice &choice,
                                                     const PlannedSample &sample)
{
    m_testDetails.bind(QStringLiteral(":id"), choice.testId).exec();
    std::optional<PlannedTest> test;
    // A test without a kit lot cannot be run.
    if (m_testDetails.next()) {
        test.emplace();
        test->TestID = choice.testId;
        test->TestName = m_testDetails.value<QString>(0);
        test->Decimals = qint16(m_testDetails.value<qint32>(1));
        // A choice with its own kit lot keeps it; otherwise the newest registered lot from the
        // details row is used.
        test->KitID = choice.kitId != 0 ? choice.kitId : m_testDetails.value<qint32>(2);
        test->KitLot = choice.kitId != 0 ? choice.kitLot : m_testDetails.value<qint32>(3);
        const bool verifier = sample.Kind == WorklistKind::Verifier;
        // A verifier is judged by the range on its worklist entry. Every other kind uses the
        // test's main range, which is 0 to 0 when none is stored.
        test->RangeLow = verifier ? sample.VerifierLow : m_testDetails.value<double>(4);
        test->RangeHigh = verifier ? sample.VerifierHigh : m_testDetails.value<double>(5);
    }
    m_testDetails.finish();
    return test;
}

void RunPlanClass::readCatalogue()
{
    // m_tests is cleared and reread on every plan, so catalogue changes made between calls are
    // seen. It is ordered by test key, which fixes the positions testsOf counts from.
    m_tests.clear();
    m_catalogue.exec();
    while (m_catalogue.next())
        m_tests.append({m_catalogue.value<qint32>(0), m_catalogue.value<QString>(1)});
    m_catalogue.finish();
}
