// Times the session start as the log-in hands over to it: RunTessaryn(1, False) on the
// simulated instrument with the real components (error monitor, event channels, instrument
// link and simulator, system object, report manager, LIS wiring) on a fresh settings and data
// folder. Each start is followed, untimed, by the session end and the unloading of every screen,
// as a log-off does, so every run starts from the state after a log-off.
// Run: build/bench/session_start_bench. Uses the offscreen platform unless QT_QPA_PLATFORM is
// set.
#include "components/ComponentRegistry.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "lis/frmLIS.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"
#include "worklist/frmWorklistEntry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void DrainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What a log-off leaves: no session, no screen loaded.
void EndSessionAsLogOff()
{
    ShutDown();
    for (Form *form : Forms())
        form->Unload();
    DefaultInstance<frmWorklistEntry>().Unload();
    DrainEvents();
}

void StartSimulatedSession(benchmark::State &state)
{
    New<Session>()->SetUserID(QStringLiteral("BENCH"));
    for (auto _ : state) {
        if (!RunTessaryn(1, false)) {
            state.SkipWithError("the session did not start");
            break;
        }
        state.PauseTiming();
        EndSessionAsLogOff();
        state.ResumeTiming();
    }
}
BENCHMARK(StartSimulatedSession)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);

    RegisterPlatformComponents();
    const QString problem = OpenDatabaseFromSettings();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
