// Times the level-1 error list taking a burst of records: 1,000 records published on the error
// display channel, each listed on top, coloured, counted and the list shown above the other
// windows. Uses the offscreen platform unless QT_QPA_PLATFORM is set.
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "platform/services/RegisterServices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVariantMap>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 1000;

// Each record's values cycle with i: for i = 105, Number is AppErrorNumber(30005), the wedge
// string is "Wedge 10" and SeverityLevel is 1, because 105 % 100 = 5, 105 % 12 + 1 = 10 and 105 %
// 3 + 1 = 1.
QVariantMap Record(int i)
{
    return {{QStringLiteral("Number"), AppErrorNumber(30000 + i % 100)},
            {QStringLiteral("Message"), QStringLiteral("Reagent wedge %1 is nearly empty").arg(i)},
            {QStringLiteral("DateTime"), QStringLiteral("2026-12-14 10:00:00")},
            {QStringLiteral("AdditionalString"), QStringLiteral("Wedge %1").arg(i % 12 + 1)},
            {QStringLiteral("SeverityLevel"), i % 3 + 1}};
}

void PublishThousandRecordsIntoTheList(benchmark::State &state)
{
    const auto channel = New<EventChannelFactory>()->GetChannel(2, true, 60);
    g_frmLevel1Error = new frmLevel1Error;
    const qint32 cookie = channel->Subscribe(10, g_frmLevel1Error);
    // All 1,000 records are built before the loop, so building them is never timed.
    QList<QVariant> records;
    for (int i = 0; i < Records; ++i)
        records.append(Record(i));

    for (auto _ : state) {
        for (const QVariant &record : records)
            channel->Publish(10, record);
        // The events are processed inside the timed part, so the list's work on the published
        // records counts in the figure.
        QCoreApplication::processEvents();
        // The cmdButton[4] step and its events are left out of the timing.
        state.PauseTiming();
        g_frmLevel1Error->cmdButton[4].setValue(true);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // With kIsRate, iterations times 1,000 is divided by the elapsed time, which gives records per
    // second.
    state.counters["records"] =
        benchmark::Counter(double(state.iterations()) * Records, benchmark::Counter::kIsRate);

    // The cookie from Subscribe ends the subscription before the form it names is unloaded.
    channel->Unsubscribe(10, cookie);
    g_frmLevel1Error->Unload();
    QCoreApplication::processEvents();
}
BENCHMARK(PublishThousandRecordsIntoTheList)->Unit(benchmark::kMillisecond);

QtMessageHandler s_previousHandler = nullptr;

// The offscreen platform cannot stack windows and says so at every raise.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != QLatin1String("This plugin does not support raise()") && s_previousHandler)
        s_previousHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform has to be set before QApplication is built, because that is when the plugin is
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    // Only that exact warning text is dropped, and every other message still goes to the previous
    // handler.
    s_previousHandler = qInstallMessageHandler(&DropRaiseWarnings);
    RegisterServiceComponents();
    g_objStringTable = New<StringTable>();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The string table is released while the QApplication still exists.
    g_objStringTable.reset();
    return 0;
}
