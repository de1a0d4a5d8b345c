// The QC log on 10,000 QC runs completed on one day, spread over the seeded tests:
// - the log for that day read and filled, shown and painted (target 100 ms);
// - a header panel chosen, sorting the runs by its column (target 50 ms);
// - report 14 of one run, with the Levey-Jennings chart of its level, written to a PDF file
//   (target 300 ms).

#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReportManager.h"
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

BenchErrors::ErrorCounter g_errors;

// The runs, written straight into the table: every test of the thyroid and tumour controls'
// level 2 in turn, eight seconds apart; one in twenty rejected, one in ten warned.
void FillRuns(const Database &database)
{
    Transaction transaction(database);
    SqlQuery insert(database,
                    QStringLiteral("INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted,"
                                   " QCRun_Status, QCRun_Rule, QCRun_QCRule, QCRun_ControlsID,"
                                   " QCRun_LevelNum, QCRun_KitLot, QCRun_SamplesID,"
                                   " QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                                   " QCRun_LowLimit, QCRun_HighLimit)"
                                   " SELECT TstCtl_TestsID, :time, :status, :rule, 2,"
                                   " TstCtl_ControlsID, 2, 1, :n, :n, QCLevels_Mean + :shift *"
                                   " QCLevels_SD, QCLevels_Mean, QCLevels_SD, QCLevels_LowLimit,"
                                   " QCLevels_HighLimit FROM TestsControls JOIN QCLevels"
                                   " ON QCLevels_TstCtlID = TstCtl_ID AND QCLevels_LevelNum = 2"
                                   " ORDER BY TstCtl_ID LIMIT 1 OFFSET :link"));
    SqlQuery links(database, QStringLiteral("SELECT COUNT(*) FROM TestsControls"));
    links.exec();
    const int linkCount = links.next() ? links.value<qint32>(0) : 1;
    links.finish();
    const QDateTime start = QDateTime(Day, QTime(0, 0)).toUTC();
    for (int n = 0; n < Runs; ++n) {
        const bool rejected = n % 20 == 0;
        const bool warned = !rejected && n % 10 == 0;
        insert.bind(QStringLiteral(":time"), start.addSecs(8 * n).toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":status"), rejected ? 2
                                             : warned ? 3
                                                      : 1)
            .bind(QStringLiteral(":rule"), rejected ? QStringLiteral("1-3s")
                                           : warned ? QStringLiteral("1-2s")
                                                    : QString())
            .bind(QStringLiteral(":n"), n)
            .bind(QStringLiteral(":shift"), rejected ? 3.4
                                            : warned ? 2.3
                                                     : (n % 5 - 2) * 0.4)
            .bind(QStringLiteral(":link"), n % linkCount)
            .exec();
    }
    transaction.commit();
}

void ShowActivated(frmQCLog &log)
{
    log.Show();
    WindowOf(log)->activateWindow();
    DoEvents();
}

void FillAndShow(benchmark::State &state)
{
    frmQCLog &log = DefaultInstance<frmQCLog>();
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
    frmQCLog &log = DefaultInstance<frmQCLog>();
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

BENCHMARK(FillAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByColumn)->ArgName("column")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportWithChart)->Unit(benchmark::kMillisecond);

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
    FillRuns(session.database());

    frmQCLog &log = DefaultInstance<frmQCLog>();
    log.setToday([] { return Day; });
    ShowActivated(log);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    log.Unload();
    DoEvents();
    g_objReportManager.reset();
    return 0;
}
