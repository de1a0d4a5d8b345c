// The session event log over a session of 10,000 events kept in the store:
// - the screen, loaded at the session start as the main screens are, shown from the toolbar's
//   menu until its first page is painted: the events read afresh and listed (target 50 ms);
// - a page step, Next and Previous by turns (target 20 ms);
// - a step across the whole log, Last and First by turns (target 20 ms).

#include "BenchErrors.h"
#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Transaction.h"
#include "service/frmEventLog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Events = 10000;

BenchErrors::ErrorCounter g_errors;

void KeepSession()
{
    const auto store = New<SessionEventStore>();
    Transaction transaction(*CurrentDatabase());
    const QDateTime start = QDateTime::currentDateTime().addSecs(-Events);
    SessionEventRecord record;
    record.DateTime = start;
    record.Number = AppErrorNumber(30053);
    record.Code = 30053;
    record.Message = QStringLiteral("Session started in standard mode.");
    store->Add(record);
    for (int n = 1; n < Events; ++n) {
        record.DateTime = start.addSecs(n);
        record.Number = AppErrorNumber(31000 + n % 500);
        record.Code = 31000 + n % 500;
        record.Message = QStringLiteral("An error occurred on the reagent status screen.");
        record.AdditionalString = QStringLiteral("Position %1").arg(n % 12 + 1);
        record.Level = 1;
        record.SeverityLevel = 1 + n % 3;
        store->Add(record);
    }
    transaction.commit();
}

void ShowFirstPage(benchmark::State &state)
{
    frmEventLog &log = DefaultInstance<frmEventLog>();
    log.Load();
    for (auto _ : state) {
        log.Show();
        DoEvents();
        state.PauseTiming();
        state.counters["rows"] = log.mlstEvents.ListItems().Count();
        log.Hide();
        DoEvents();
        state.ResumeTiming();
    }
    log.Unload();
    DoEvents();
    BenchErrors::CheckNoErrors(state, g_errors);
}

// Presses the two buttons by turns, the first one first.
void StepByTurns(benchmark::State &state, void (frmEventLog::*first)(),
                 void (frmEventLog::*second)())
{
    frmEventLog &log = DefaultInstance<frmEventLog>();
    log.Show();
    DoEvents();
    qint64 step = 0;
    for (auto _ : state) {
        (log.*(step++ % 2 == 0 ? first : second))();
        DoEvents();
    }
    log.Unload();
    DoEvents();
    BenchErrors::CheckNoErrors(state, g_errors);
}

void StepPage(benchmark::State &state)
{
    StepByTurns(state, &frmEventLog::SScmdNext_Click, &frmEventLog::SScmdPrevious_Click);
}

void StepAcrossTheLog(benchmark::State &state)
{
    StepByTurns(state, &frmEventLog::SScmdLast_Click, &frmEventLog::SScmdFirst_Click);
}

BENCHMARK(ShowFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(StepPage)->Unit(benchmark::kMillisecond);
BENCHMARK(StepAcrossTheLog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    New<Session>()->SetMode(Session::StandardMode);
    KeepSession();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
