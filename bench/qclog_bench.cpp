// The QC log on 10,000 QC runs completed on one day, spread over the seeded tests, and on
// 100,000 runs of another day:
// - the log for that day read and filled, shown and painted (target 50 ms), also as the first
//   fill of the process;
// - a header panel chosen, sorting the runs by its column (target 50 ms);
// - report 14 of one run, with the Levey-Jennings chart of its level, written to a PDF file
//   (target 300 ms);
// - every date chosen in the range dialog, the 110,000 runs of both days read and shown, in
//   proportion to the runs it lists, however many results are stored besides.
// TESSARYN_BENCH_RESULTS stores another number of patient results besides (1000000: a year of
// them); --benchmark_min_time=0.001 runs each figure once.

#include "BenchFaults.h"
#include "BenchSamples.h"
#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReportManager.h"
#include "dialogs/frmDateRange.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "qc/frmQCLog.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Runs = 10000;
const QDate Day(2026, 12, 14);
// A day whose runs alone make the log of 100,000 rows, filled when first asked for.
constexpr int ManyRuns = 100000;
const QDate ManyDay(2026, 12, 15);

// The date dialog's choice of every date.
constexpr qint16 AllDatesPanel = 2;

BenchErrors::ErrorCounter g_errors;

int StoredResults()
{
    bool ok = false;
    const int results = qEnvironmentVariableIntValue("TESSARYN_BENCH_RESULTS", &ok);
    return ok && results > Runs ? results : Runs;
}

// The runs of a day, written straight into the table in one statement: every test of the
// thyroid and tumour controls' level 2 in turn, `spacing` apart from midnight; one in twenty
// rejected, one in ten warned.
void FillRuns(const Database &database, const QDate &day, int runs, int spacingMs)
{
    Transaction transaction(database);
    SqlQuery(database,
             QStringLiteral(
                 "INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted, QCRun_Status,"
                 " QCRun_Rule, QCRun_QCRule, QCRun_ControlsID, QCRun_LevelNum, QCRun_KitLot,"
                 " QCRun_SamplesID, QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                 " QCRun_LowLimit, QCRun_HighLimit)"
                 " WITH RECURSIVE run(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM run"
                 " WHERE n + 1 < :runs),"
                 " link AS (SELECT TstCtl_TestsID AS test, TstCtl_ControlsID AS control,"
                 " QCLevels_Mean AS mean, QCLevels_SD AS sd, QCLevels_LowLimit AS low,"
                 " QCLevels_HighLimit AS high, ROW_NUMBER() OVER (ORDER BY TstCtl_ID) - 1 AS k"
                 " FROM TestsControls JOIN QCLevels ON QCLevels_TstCtlID = TstCtl_ID"
                 " AND QCLevels_LevelNum = 2),"
                 " judged AS (SELECT n, CASE WHEN n % 20 = 0 THEN 2 WHEN n % 10 = 0 THEN 3"
                 " ELSE 1 END AS status FROM run)"
                 " SELECT test, strftime('%Y-%m-%dT%H:%M:%fZ', :start, '+' || (n * :spacing"
                 " / 1000.0) || ' seconds'), status, CASE status WHEN 2 THEN '1-3s'"
                 " WHEN 3 THEN '1-2s' ELSE '' END, 2, control, 2, 1, n, n, mean + CASE status"
                 " WHEN 2 THEN 3.4 WHEN 3 THEN 2.3 ELSE (n % 5 - 2) * 0.4 END * sd, mean, sd,"
                 " low, high FROM judged JOIN link"
                 " ON k = n % (SELECT COUNT(*) FROM link) ORDER BY n"))
        .bind(QStringLiteral(":runs"), runs)
        .bind(QStringLiteral(":spacing"), spacingMs)
        .bind(QStringLiteral(":start"),
              QDateTime(day, QTime(0, 0)).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .exec();
    transaction.commit();
}

// Not inlined: a profiler counts what it runs by its name.
[[gnu::noinline]] void ShowActivated(frmQCLog &log)
{
    log.Show();
    WindowOf(log)->activateWindow();
    DoEvents();
}

// The log loaded on the day of `runs` runs, not shown: the next Show fills it.
frmQCLog &LogOfDay(int runs)
{
    static bool manyFilled = false;
    static QDate shownDay;
    const QDate day = runs == ManyRuns ? ManyDay : Day;
    if (runs == ManyRuns && !std::exchange(manyFilled, true))
        FillRuns(*CurrentDatabase(), ManyDay, ManyRuns, 800);
    if (shownDay != day) {
        DefaultInstance<frmQCLog>().Unload();
        DoEvents();
        DefaultInstance<frmQCLog>().setToday([day] { return day; });
        shownDay = day;
    }
    frmQCLog &shown = DefaultInstance<frmQCLog>();
    if (shown.Visible())
        shown.Hide();
    DoEvents();
    return shown;
}

void FillAndShow(benchmark::State &state)
{
    frmQCLog &log = LogOfDay(int(state.range(0)));
    const BenchFaults::Counted faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        log.Hide();
        DoEvents();
        state.ResumeTiming();
        ShowActivated(log);
    }
    state.counters["rows"] = log.mlstDisplay.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

void SortByColumn(benchmark::State &state)
{
    frmQCLog &log = LogOfDay(Runs);
    ShowActivated(log);
    qint64 step = 0;
    for (auto _ : state) {
        // From another column each time, so every step sorts anew.
        const qint16 column =
            static_cast<qint16>(step++ % 2 == 0 ? state.range(0) : (state.range(0) + 1) % 3);
        emit log.SSpnlSortChoice[column].Click();
        DoEvents();
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

// Every date chosen in the range dialog: the runs of both days read and shown.
void AllDates(benchmark::State &state)
{
    frmQCLog &log = LogOfDay(ManyRuns);
    ShowActivated(log);
    for (auto _ : state) {
        state.PauseTiming();
        emit log.SScmdDateTime.Click();
        DoEvents();
        frmDateRange *range = nullptr;
        for (Form *form : Forms()) {
            if (auto *dialog = qobject_cast<frmDateRange *>(form); dialog && dialog->Visible())
                range = dialog;
        }
        if (!range) {
            state.SkipWithError("no range dialog");
            break;
        }
        emit range->pnlDateRange[AllDatesPanel].Click();
        DoEvents();
        state.ResumeTiming();
        emit range->SScmdOK.Click();
        DoEvents();
    }
    state.counters["rows"] = log.mlstDisplay.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

void ReportWithChart(benchmark::State &state)
{
    qint32 lRun = Runs / 2;
    for (auto _ : state) {
        const QString file = g_objReportManager->PrintReport(14, ++lRun, {}, {}, {});
        state.PauseTiming();
        if (file.isEmpty())
            state.SkipWithError("no PDF file was written");
        QFile::remove(file);
        state.ResumeTiming();
    }
}

BENCHMARK(FillAndShow)->ArgName("runs")->Arg(Runs)->Arg(ManyRuns)->Unit(benchmark::kMillisecond);
// The first fill of the process, alone in it (--benchmark_filter=FirstFillAndShow).
BENCHMARK(FillAndShow)
    ->Name("FirstFillAndShow")
    ->ArgName("runs")
    ->Arg(ManyRuns)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SortByColumn)->ArgName("column")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportWithChart)->Unit(benchmark::kMillisecond);
BENCHMARK(AllDates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    Printer::setSystemPrinterAllowed(false);
    New<Registry>()->Save(Settings::PathToReportOutput,
                          dir.filePath(QStringLiteral("reports")) + QLatin1Char('/'));
    g_objReportManager = std::make_shared<ReportManagerClass>();
    FillRuns(session.database(), Day, Runs, 8000);
    // Report 14 prints a run's value from the result the run names: stored results for the
    // runs' numbers, whatever their samples.
    BenchSamples::Preload(session.database(), StoredResults());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    DefaultInstance<frmQCLog>().Unload();
    DoEvents();
    g_objReportManager.reset();
    return 0;
}
