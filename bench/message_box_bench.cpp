// Times the message box from Display (modeless) to the box on screen: its window exposed, with
// every pending event handled. Run: build/bench/message_box_bench. Uses the offscreen platform
// unless QT_QPA_PLATFORM is set (an X display under Xvfb gives the figure with a real window
// system).
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/services/RegisterServices.h"

namespace {

// The offscreen platform cannot stack windows and says so at every raise.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()"))
        qt_message_output(type, context, message);
}

bool OnScreen(const frmMessage &box)
{
    const QWindow *window = WindowOf(box)->windowHandle();
    return window && window->isExposed();
}

void DisplayModelessUntilShown(benchmark::State &state)
{
    const QString sMessage = QStringLiteral(
        "The worklist holds entries that have not been run. Do you want to log off anyway?");
    for (auto _ : state) {
        QPointer<frmMessage> box = new frmMessage;
        benchmark::DoNotOptimize(
            box->Display(sMessage, 4, 1, QStringLiteral("Log off"), false, 0, MsgAnswer::No));
        do
            QCoreApplication::processEvents();
        while (!OnScreen(*box));

        state.PauseTiming();
        box->Unload();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(DisplayModelessUntilShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(&DropRaiseWarnings);
    RegisterServiceComponents();
    g_objStringTable = New<StringTable>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_objStringTable.reset();
    return 0;
}
