#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

#include "BenchDatabase.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "platform/files/AppPaths.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// The level-1 list: notes when a record reaches it.
class DisplayScreen : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        arrived = Clock::now();
        return true;
    }

    Clock::time_point arrived;
};

// The session's error path: channels 1 and 2, the monitor with the shipped table on a real
// database file (write-ahead log, synchronous=FULL), and the level-1 list subscribed.
class ErrorPath
{
public:
    ErrorPath()
    {
        const auto factory = New<EventChannelFactory>();
        m_input = factory->GetChannel(1, true, 60);
        m_output = factory->GetChannel(2, true, 60);
        const auto monitor = New<ErrorMonitorFactory>()->GetMonitor();
        const QString errors = AppPaths::resourceDir() + QStringLiteral("/errors/");
        monitor->SetErrorsDBPath(errors + QStringLiteral("errors.tsv"));
        monitor->SetLanguageDBPath(errors + QStringLiteral("language.tsv"));
        monitor->SetInputChannel(m_input);
        monitor->SetOutputChannel(m_output);
        monitor->SetLanguageName(QStringLiteral("English"));
        monitor->SetUserID(QStringLiteral("BENCH"));
        m_monitorCookie = m_input->Subscribe(0, monitor->Subscriber());
        m_screenCookie = m_output->Subscribe(10, &screen);
    }

    ~ErrorPath()
    {
        m_output->Unsubscribe(10, m_screenCookie);
        m_input->Unsubscribe(0, m_monitorCookie);
        New<ErrorMonitorFactory>()->StopMonitor();
    }

    // What ReportError publishes for an error of the reagent status screen.
    void report()
    {
        static const QVariantMap record = {
            {QStringLiteral("Number"), static_cast<qint32>(0x80047D16u)},
            {QStringLiteral("Source"), QStringLiteral("frmReagents|RefreshScreen")},
            {QStringLiteral("AdditionalString"), QString(255, QLatin1Char('a'))}};
        m_input->Publish(0, record);
    }

    DisplayScreen screen;

private:
    std::shared_ptr<EventChannel> m_input;
    std::shared_ptr<EventChannel> m_output;
    qint32 m_monitorCookie = 0;
    qint32 m_screenCookie = 0;
};

// From ReportError's publish on channel 1 until the rated record reaches the level-1 list on
// channel 2. Target: at most 1 ms.
void ReportErrorUntilShown(benchmark::State &state)
{
    ErrorPath path;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        path.report();
        state.SetIterationTime(std::chrono::duration<double>(path.screen.arrived - start).count());
    }
}
BENCHMARK(ReportErrorUntilShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole ReportError call: shown, then written to the session event table.
void ReportErrorShownAndKept(benchmark::State &state)
{
    ErrorPath path;
    for (auto _ : state)
        path.report();
}
BENCHMARK(ReportErrorShownAndKept)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    qputenv("TESSARYN_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", folder.filePath(QStringLiteral("data")).toLocal8Bit());
    RegisterServiceComponents();
    RegisterCoreComponents();
    // The store makes no folder for a database: the program's start makes the data folder.
    QDir().mkpath(folder.filePath(QStringLiteral("data")));
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(folder.filePath(QStringLiteral("data/tessaryn.db")));
    if (!database)
        return 1;
    SetCurrentDatabase(database);
    RegisterStoreComponents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
