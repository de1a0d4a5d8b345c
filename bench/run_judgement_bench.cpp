// QC runs and adjustments stored inside a sample's transaction, on a store that already holds
// 100,000 QC runs and 5,000 adjustments (the target of a whole sample's transaction is 5 ms):
// - a control sample of three tests judged and stored, committed;
// - an adjustment of two levels (two adjustor samples, each its own transaction);
// - the targets the simulator reads for a control of three tests.

#include "BenchDatabase.h"
#include "components/AdjustorLevel.h"
#include "components/InstrumentRun.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "platform/store/run/RunJudgement.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Each round of Fill inserts one run per QCLevels row joined to its TestsControls row, and the
// rounds are counted as this total divided by the number of levels; with 12 levels, 8,333 rounds
// store 99,996 runs.
constexpr int StoredRuns = 100000;
constexpr int StoredAdjustments = 5000;

// main sets this before Fill and resets it after the benchmarks end; every helper dereferences it,
// so none may run outside that window.
std::shared_ptr<Database> TheDatabase;

// Returns the first column of the statement's first row, or 0 when the statement yields no row.
qint32 Key(const QString &statement)
{
    SqlQuery query(*TheDatabase, statement);
    query.exec();
    const qint32 key = query.next() ? query.value<qint32>(0) : 0;
    query.finish();
    return key;
}

// Gives 0 when no control is named THYROID.
qint32 ThyroidControl()
{
    return Key(QStringLiteral("SELECT Controls_ID FROM Controls WHERE Controls_Name = 'THYROID'"));
}

// Runs of every level of every controlled test, and completed adjustments of every kit lot.
void Fill()
{
    // All the inserts share this one transaction and are committed together at the end.
    Transaction transaction(*TheDatabase);
    SqlQuery runs(*TheDatabase,
                  QStringLiteral("INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted,"
                                 " QCRun_Status, QCRun_Rule, QCRun_QCRule, QCRun_ControlsID,"
                                 " QCRun_LevelNum, QCRun_KitLot, QCRun_SamplesID,"
                                 " QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                                 " QCRun_LowLimit, QCRun_HighLimit)"
                                 " SELECT TstCtl_TestsID, :time, 1, '', 2, TstCtl_ControlsID,"
                                 " QCLevels_LevelNum, 1, :key, :key, QCLevels_Mean,"
                                 " QCLevels_Mean, QCLevels_SD, QCLevels_LowLimit,"
                                 " QCLevels_HighLimit FROM QCLevels JOIN TestsControls"
                                 " ON TstCtl_ID = QCLevels_TstCtlID"));
    // The store must hold at least one level, since the loop bound divides by this count.
    const qint32 levels = Key(QStringLiteral("SELECT COUNT(*) FROM QCLevels"));
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC);
    // Each round stamps its runs ten minutes after the previous round and uses the round number as
    // both sample and result key.
    for (int round = 0; round < StoredRuns / levels; ++round)
        runs.bind(QStringLiteral(":time"), start.addSecs(600 * round).toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":key"), round)
            .exec();
    SqlQuery adjustments(*TheDatabase,
                         QStringLiteral("INSERT INTO AdjustmentHistories (AdjHist_KitLotsID,"
                                        " AdjHist_CalibrationDate, AdjHist_CalibrationStatus,"
                                        " AdjHist_Slope, AdjHist_Intercept,"
                                        " AdjHist_NumOfCalibrators)"
                                        " SELECT KitLots_ID, :time, 10, KitLots_Slope,"
                                        " KitLots_Intercept, 2 FROM KitLots"));
    const qint32 kits = Key(QStringLiteral("SELECT COUNT(*) FROM KitLots"));
    // Each round adds one completed adjustment for every kit lot, an hour after the previous
    // round; with 20 kit lots that is 250 rounds. The store needs at least one kit lot, since this
    // bound also divides.
    for (int round = 0; round < StoredAdjustments / kits; ++round)
        adjustments
            .bind(QStringLiteral(":time"), start.addSecs(3600 * round).toString(Qt::ISODateWithMs))
            .exec();
    transaction.commit();
}

// Builds a finished result of one test, stamped with the current UTC time.
FinishedResult Result(const char *test, double value, qint32 kitLot)
{
    FinishedResult result;
    result.TestName = QString::fromLatin1(test);
    result.Value = value;
    result.KitLot = kitLot;
    result.ResultTime = QDateTime::currentDateTimeUtc();
    return result;
}

void StoreControlSample(benchmark::State &state)
{
    FinishedSample sample;
    sample.Kind = 2;
    sample.ControlsID = ThyroidControl();
    sample.ControlLevel = 2;
    // The key rises by three each iteration, one for each result, and the sample takes the first
    // of them, so no stored sample reuses an earlier key.
    qint32 key = 1000000;
    int step = 0;
    for (auto _ : state) {
        // Values swing around the means so that the rules look back over the history.
        const double swing = double(step++ % 7 - 3) / 2;
        // The swing runs from -1.5 to 1.5 in steps of 0.5 over a cycle of seven; at step 0 it is
        // -1.5, giving TSH 4.8 - 0.375 = 4.425.
        sample.Results = {Result("TSH", 4.8 + swing * 0.25, 241),
                          Result("FT4", 1.45 + swing * 0.04, 242),
                          Result("FT3", 4.6 + swing * 0.28, 243)};
        key += 3;
        // Each sample is stored in its own transaction and committed inside the timed loop, so the
        // figure includes the commit.
        Transaction transaction(*TheDatabase);
        StoreControlRuns(*TheDatabase, key, sample, {key, key + 1, key + 2});
        transaction.commit();
    }
}

BENCHMARK(StoreControlSample)->Unit(benchmark::kMicrosecond);

void StoreTwoLevelAdjustment(benchmark::State &state)
{
    const qint32 kit = Key(QStringLiteral("SELECT KitLots_ID FROM KitLots"
                                          " WHERE KitLots_LotNumber = 241"));
    const QString adjustor = QStringLiteral("SELECT Adjustors_ID FROM Adjustors"
                                            " WHERE Adjustors_KitLotsID = %1"
                                            " AND Adjustors_Level = %2");
    // The low and high adjustors of kit lot 241; replicates[0] belongs to the low level and
    // replicates[1] to the high one.
    const qint32 levels[] = {Key(adjustor.arg(kit).arg(AdjustorLevel::Low)),
                             Key(adjustor.arg(kit).arg(AdjustorLevel::High))};
    const QList<double> replicates[] = {{6500, 6600, 6700}, {478600, 480600, 482600}};
    // Incremented before each level is stored, so the first adjustor sample gets 2,000,001 and the
    // two levels never share a key.
    qint32 key = 2000000;
    for (auto _ : state) {
        for (int level = 0; level < 2; ++level) {
            FinishedSample sample;
            sample.Kind = 3;
            sample.AdjustorsID = levels[level];
            FinishedResult result = Result("TSH", 0, 241);
            result.Replicates = replicates[level];
            sample.Results = {result};
            ++key;
            Transaction transaction(*TheDatabase);
            benchmark::DoNotOptimize(StoreAdjustment(*TheDatabase, key, sample, {key}));
            transaction.commit();
        }
    }
}

BENCHMARK(StoreTwoLevelAdjustment)->Unit(benchmark::kMicrosecond);

void ReadControlTargets(benchmark::State &state)
{
    PlannedSample sample;
    sample.Kind = 2;
    sample.ControlsID = ThyroidControl();
    sample.ControlLevel = 2;
    // The test and kit keys are looked up once, outside the timing; a test with several kit lots
    // takes whichever row its query returns first.
    for (const char *test : {"TSH", "FT4", "FT3"}) {
        PlannedTest planned;
        planned.TestID = Key(QStringLiteral("SELECT Tests_ID FROM Tests WHERE Tests_Name = '%1'")
                                 .arg(QLatin1String(test)));
        planned.KitID = Key(QStringLiteral("SELECT KitLots_ID FROM KitLots"
                                           " WHERE KitLots_TestsID = %1")
                                .arg(planned.TestID));
        sample.Tests.append(planned);
    }
    for (auto _ : state) {
        // The same planned sample is filled again on every iteration.
        FillRunTargets(*TheDatabase, sample);
        benchmark::DoNotOptimize(sample.Tests.constData());
    }
}

BENCHMARK(ReadControlTargets)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!database)
        return 1;
    TheDatabase = database;
    // The store is filled before benchmark::Initialize, so the preload is never part of any
    // figure.
    Fill();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Dropping the shared handle after Shutdown leaves only main's own reference, which is
    // released when main returns.
    TheDatabase.reset();
    return 0;
}
