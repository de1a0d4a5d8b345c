// The kits screen and the adjustment log on 200 registered kit lots (100 tests with two lots
// each, besides the seeded ones) and 10,000 stored adjustments with their replicates:
// - Next pressed on the kits screen until the next kit is shown (target 10 ms);
// - one bar code checked by the kit library (target 5 ms);
// - the adjustment log for the all range filled and shown (target 50 ms), also with 100,000
//   adjustments stored and as the first fill of the process;
// - a header panel chosen, by text or by a re-query of slope or intercept (target 50 ms);
// - the detail sheet of an adjustment opened (target 50 ms).

#include "BenchErrors.h"
#include "BenchFaults.h"
#include "BenchScreenSession.h"
#include "components/AdjustmentLog.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Formatter.h"
#include "components/KitData.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "kits/frmAdjustmentDetail.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "rules/KitBarcode.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int Tests = 100;
constexpr int LotsPerTest = 2;
constexpr int Adjustments = 10000;
// The log of 100,000: the adjustments made up to that number, filled when first asked for.
constexpr int ManyAdjustments = 100000;
constexpr int Replicates = 3;

BenchErrors::ErrorCounter g_errors;

void CheckNoErrors(benchmark::State &state)
{
    BenchErrors::CheckNoErrors(state, g_errors);
}

qint32 Insert(const Database &database, const QString &statement,
              const QList<std::pair<QString, qint32>> &values)
{
    SqlQuery query(database, statement + QStringLiteral(" RETURNING rowid"));
    for (const auto &[name, value] : values)
        query.bind(name, value);
    return InsertReturningKey(query);
}

// Tests B000 to B099 with two kit lots each and two adjustor levels per lot; 10,000 complete
// adjustments spread over the lots and the last year, each with three replicates a level.
void Fill(const Database &database)
{
    Transaction transaction(database);
    QList<std::pair<qint32, QList<qint32>>> kits; // kit lot key, its adjustor keys
    for (int test = 0; test < Tests; ++test) {
        SqlQuery addTest(database, QStringLiteral("INSERT INTO Tests (Tests_Name, Tests_Units)"
                                                  " VALUES (:name, 'U') RETURNING Tests_ID"));
        addTest.bind(QStringLiteral(":name"), QStringLiteral("B%1").arg(test, 3, 10, QChar('0')));
        const qint32 testId = InsertReturningKey(addTest);
        for (int lot = 1; lot <= LotsPerTest; ++lot) {
            const qint32 kit =
                Insert(database,
                       QStringLiteral("INSERT INTO KitLots (KitLots_TestsID, KitLots_LotNumber,"
                                      " KitLots_Expiration, KitLots_Slope, KitLots_SlopeLimitLow,"
                                      " KitLots_SlopeLimitHigh, KitLots_InterceptLimit)"
                                      " VALUES (:test, :lot, '2028-01-31', 1000, 800, 1200, 2500)"),
                       {{QStringLiteral(":test"), testId}, {QStringLiteral(":lot"), lot}});
            QList<qint32> adjustors;
            for (int level = 1; level <= 2; ++level)
                adjustors.append(Insert(
                    database,
                    QStringLiteral("INSERT INTO Adjustors (Adjustors_KitLotsID, Adjustors_Lot,"
                                   " Adjustors_Level, Adjustors_TargetValue,"
                                   " Adjustors_TargetCPS) VALUES (:kit, 300, :level,"
                                   " :level * 10, :level * 10000)"),
                    {{QStringLiteral(":kit"), kit}, {QStringLiteral(":level"), level}}));
            kits.append({kit, adjustors});
        }
    }
    const QDateTime start = QDateTime::currentDateTime().addDays(-365);
    SqlQuery history(database,
                     QStringLiteral("INSERT INTO AdjustmentHistories (AdjHist_KitLotsID,"
                                    " AdjHist_CalibrationDate, AdjHist_CalibrationStatus,"
                                    " AdjHist_Slope, AdjHist_Intercept, AdjHist_NumOfCalibrators)"
                                    " VALUES (:kit, :time, :status, :slope, :intercept, 2)"
                                    " RETURNING AdjHist_ID"));
    SqlQuery level(database, QStringLiteral("INSERT INTO AdjustmentLevels"
                                            " (AL_AdjustmentHistoriesID, AL_AdjustorsID,"
                                            " AL_SamplesID, AL_ResultsID, AL_TargetValue,"
                                            " AL_TargetCPS, AL_MeanCPS, AL_CV)"
                                            " VALUES (:history, :adjustor, 0, 0, 10, 10000,"
                                            " 10000, 1.5) RETURNING AL_ID"));
    SqlQuery replicate(database, QStringLiteral("INSERT INTO AdjustmentReplicates"
                                                " (AdjRep_AdjustmentLevelsID,"
                                                " AdjRep_ReplicateNum, AdjRep_CPS,"
                                                " AdjRep_ReplicateTime)"
                                                " VALUES (:level, :number, :cps, :time)"));
    for (int i = 0; i < Adjustments; ++i) {
        const auto &[kit, adjustors] = kits.at(i % kits.size());
        const QString time = StoredTime(start.addSecs(qint64(i) * 3150));
        history.bind(QStringLiteral(":kit"), kit)
            .bind(QStringLiteral(":time"), time)
            .bind(QStringLiteral(":status"), i % 17 == 0 ? 11 : 10)
            .bind(QStringLiteral(":slope"), 950.0 + (i * 37) % 100)
            .bind(QStringLiteral(":intercept"), double((i * 53) % 400));
        const qint32 historyId = InsertReturningKey(history);
        for (const qint32 adjustor : adjustors) {
            level.bind(QStringLiteral(":history"), historyId)
                .bind(QStringLiteral(":adjustor"), adjustor);
            const qint32 levelId = InsertReturningKey(level);
            for (int number = 1; number <= Replicates; ++number)
                replicate.bind(QStringLiteral(":level"), levelId)
                    .bind(QStringLiteral(":number"), number)
                    .bind(QStringLiteral(":cps"), 10000.0 + number)
                    .bind(QStringLiteral(":time"), time)
                    .exec();
        }
    }
    transaction.commit();
}

void NextKitShown(benchmark::State &state)
{
    frmKits &kits = DefaultInstance<frmKits>();
    kits.Show();
    DoEvents();
    qint64 presses = 0;
    for (auto _ : state) {
        // To the last kit and back again, so nearly every press moves on.
        emit((presses++ / 200) % 2 == 0 ? kits.SScmdNext : kits.SScmdPrevious).Click();
        DoEvents();
    }
    state.counters["kit_lot"] = kits.lblKitLotValue.Caption().toDouble();
    CheckNoErrors(state);
}

void BarcodeChecked(benchmark::State &state)
{
    const std::shared_ptr<KitCollab> library = New<KitCollab>();
    KitBarcode adjustor;
    adjustor.testName = QStringLiteral("B042");
    adjustor.kitLot = 7;
    adjustor.adjustorLot = 300;
    adjustor.interceptLimit = 2500;
    const QString code = KitBarcodes::Compose(adjustor);
    for (auto _ : state)
        benchmark::DoNotOptimize(library->CheckBarcode(code, 0));
    CheckNoErrors(state);
}

// Adjustments without levels or replicates (only the log lists them), interleaved over the
// same year and lots, until the log holds `count`.
void AddAdjustments(const Database &database, int count)
{
    Transaction transaction(database);
    SqlQuery(database,
             QStringLiteral(
                 "INSERT INTO AdjustmentHistories (AdjHist_KitLotsID, AdjHist_CalibrationDate,"
                 " AdjHist_CalibrationStatus, AdjHist_Slope, AdjHist_Intercept,"
                 " AdjHist_NumOfCalibrators)"
                 " WITH RECURSIVE made(i) AS (SELECT (SELECT COUNT(*) FROM AdjustmentHistories)"
                 " UNION ALL SELECT i + 1 FROM made WHERE i + 1 < :count),"
                 " kit AS (SELECT KitLots_ID AS id, ROW_NUMBER() OVER (ORDER BY KitLots_ID) - 1"
                 " AS k FROM KitLots JOIN Tests ON Tests_ID = KitLots_TestsID"
                 " WHERE Tests_Name GLOB 'B[0-9][0-9][0-9]')"
                 " SELECT id, strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-365 days', '+' ||"
                 " (i * 315) || ' seconds'), CASE WHEN i % 17 = 0 THEN 11 ELSE 10 END,"
                 " 950.0 + (i * 37) % 100, (i * 53) % 400, 2 FROM made JOIN kit"
                 " ON k = i % (SELECT COUNT(*) FROM kit) ORDER BY i"))
        .bind(QStringLiteral(":count"), count)
        .exec();
    transaction.commit();
}

// The log shown for the all range with `count` adjustments stored; `fill` runs when the range
// is chosen, which fills the log.
frmAdjustmentLog &LogForAllDates(
    int count = Adjustments, const std::function<void(const std::function<void()> &)> &fill =
                                 [](const std::function<void()> &choose) { choose(); })
{
    static int stored = Adjustments;
    if (count > stored) {
        AddAdjustments(*CurrentDatabase(), count);
        stored = count;
    }
    frmAdjustmentLog &log = DefaultInstance<frmAdjustmentLog>();
    log.Show();
    DoEvents();
    emit log.SScmdDateTime.Click();
    DoEvents();
    fill([] {
        for (Form *form : Forms()) {
            if (auto *range = qobject_cast<frmDateRange *>(form); range && range->Visible()) {
                QDateTime none;
                bool all = true;
                emit range->SelectionCompleted(none, none, all);
            }
        }
        DoEvents();
    });
    return log;
}

void LogFilledAndShown(benchmark::State &state)
{
    frmAdjustmentLog &log = LogForAllDates(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        log.Hide();
        DoEvents();
        state.ResumeTiming();
        log.Show();
        DoEvents();
    }
    state.counters["rows"] = log.mlstDisplay.ListItems().Count();
    CheckNoErrors(state);
}

// The first fill of the process, alone in it (--benchmark_filter=LogFirstFilled): the all range
// chosen fills the log.
void LogFirstFilled(benchmark::State &state)
{
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmAdjustmentLog &log = LogForAllDates(
            int(state.range(0)), [&state, &faults](const std::function<void()> &choose) {
                state.ResumeTiming();
                const long before = BenchFaults::Count();
                choose();
                faults += BenchFaults::Count() - before;
                state.PauseTiming();
            });
        state.counters["rows"] = log.mlstDisplay.ListItems().Count();
        state.ResumeTiming();
    }
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    CheckNoErrors(state);
}

void LogQueried(benchmark::State &state)
{
    const std::shared_ptr<AdjLogDAWrapper> log = New<AdjLogDAWrapper>();
    for (auto _ : state)
        log->SelectAdjustments({}, AdjLogOrder::Stored);
    CheckNoErrors(state);
}

void LogSorted(benchmark::State &state)
{
    frmAdjustmentLog &log = LogForAllDates();
    const qint16 column = qint16(state.range(0));
    for (auto _ : state) {
        emit log.SSpnlSortChoice[column].Click();
        DoEvents();
    }
    state.counters["rows"] = log.mlstDisplay.ListItems().Count();
    CheckNoErrors(state);
}

void DetailOpened(benchmark::State &state)
{
    // The log's own wrapper and records as the log hands them over, on an adjustment half way.
    const std::shared_ptr<AdjLogDAWrapper> log = New<AdjLogDAWrapper>();
    log->SelectAdjustments({}, AdjLogOrder::Stored);
    log->FindAdjustment(Adjustments / 2);
    const AdjLogAdjustment adjustment = log->Adjustment();
    for (auto _ : state) {
        state.PauseTiming();
        // An unloaded sheet is a new one at its next use, as the log finds it.
        DefaultInstance<frmAdjustmentDetail>().Unload();
        DoEvents();
        state.ResumeTiming();
        DefaultInstance<frmAdjustmentDetail>().Init(adjustment, *log, log->ConfSettings(), 2);
        DoEvents();
    }
    state.counters["shown"] = DefaultInstance<frmAdjustmentDetail>().Visible() ? 1 : 0;
    CheckNoErrors(state);
}

BENCHMARK(NextKitShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BarcodeChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(LogFilledAndShown)
    ->ArgName("adjustments")
    ->Arg(Adjustments)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LogQueried)->Unit(benchmark::kMillisecond);
BENCHMARK(LogSorted)->ArgName("column")->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailOpened)->Unit(benchmark::kMillisecond);
// After the others: from here on the store holds 100,000 adjustments.
BENCHMARK(LogFilledAndShown)
    ->ArgName("adjustments")
    ->Arg(ManyAdjustments)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LogFirstFilled)
    ->ArgName("adjustments")
    ->Arg(ManyAdjustments)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    New<Registry>()->Save(Settings::MaxDaysNotPatientResults, QStringLiteral("400"));
    Fill(session.database());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (Form *form : Forms())
        form->Unload();
    DoEvents();
    return 0;
}
