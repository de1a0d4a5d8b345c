// Times the two waits the operator feels around a session, on the simulated instrument in
// standard mode with the real components on a fresh settings and data folder:
// - log-in accepted (OK pressed with a good user ID and password) until the home screen is shown;
// - Log Off pressed (nothing pending) until the start-up screen is shown (the backup that
//   follows is not counted).
// Run: build/bench/login_to_home_bench. Uses the offscreen platform unless QT_QPA_PLATFORM is
// set.
#include "BenchLogIn.h"

#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/DefaultInstance.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace BenchLogIn;

// The offscreen platform cannot stack windows and says so at every raise.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != QLatin1String("This plugin does not support raise()"))
        qt_message_output(type, context, text);
}

void DrainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void EndSessionQuietly()
{
    for (Form *form : Forms())
        form->Unload();
    ShutDown();
    DrainEvents();
}

void BM_LoginToHomeShown(benchmark::State &state)
{
    ShownWatcher home(QStringLiteral("frmHome"));
    for (auto _ : state) {
        SSCommand &ok = PrepareLogin();
        home.start();
        ok.setValue(true);
        if (!home.shown()) {
            state.SkipWithError("the home screen was not shown");
            break;
        }
        state.SetIterationTime(home.seconds());
        DrainEvents();
        EndSessionQuietly();
    }
}

void BM_LogOffToStartupShown(benchmark::State &state)
{
    ShownWatcher startup(QStringLiteral("frmStartup"));
    for (auto _ : state) {
        PrepareLogin().setValue(true);
        DrainEvents();
        startup.start();
        DefaultInstance<frmToolBar>().SScmdToolBar[frmToolBar::LogOffButton].setValue(true);
        if (!startup.shown() || New<Session>()->Mode() != Session::NoSession) {
            state.SkipWithError("the log-off did not reach the start-up screen");
            break;
        }
        state.SetIterationTime(startup.seconds());
        DrainEvents();
    }
}

// Each log-off runs the backup with its two-second pauses, so a few rounds give the figure.
BENCHMARK(BM_LoginToHomeShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LogOffToStartupShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    qInstallMessageHandler(&DropRaiseWarnings);

    RegisterPlatformComponents();
    const QString problem = OpenDatabaseFromSettings();
    if (!problem.isEmpty()) {
        qCritical("%s", qPrintable(problem));
        return 1;
    }
    // A simulator with nothing to say, so the figures are those of the screens alone.
    const QString quiet = dir.filePath(QStringLiteral("quiet.msg"));
    QFile file(quiet);
    if (!file.open(QIODevice::WriteOnly) || file.write("# no messages\n") < 0)
        return 1;
    file.close();
    New<Registry>()->Save(Settings::SMessageFile, quiet);
    New<OperatorAccounts>()->AddOperator(UserID, Password);
    g_objStringTable = New<StringTable>();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
