// The backup at log-off on a database of 100,000 stored results (or as many as the first argument
// says): the copy into the backup folder (VACUUM INTO), the clean-up and the compaction (VACUUM),
// as the start-up screen runs them. Besides the time of the whole and of each step, the longest
// the program's event loop stood still meanwhile (the screen neither painted nor answered): a
// timer ticks every 10 ms and the longest gap between its ticks is counted (target: under 2 s, or
// no stand-still at all when the work is not done on the thread of the screen). And what the
// compaction leaves on the disk: the database and its log, which the program's connection keeps
// open into the next session.

#include "components/BackupAgent.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/DoEvents.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"

#include "BenchSamples.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// The results stored before the backup, unless a number given first says otherwise
// (backup_bench 1000000).
constexpr int StoredResults = 100000;

void BackupAtLogOff(benchmark::State &state)
{
    double longestStill = 0;
    double steps[3] = {0, 0, 0};
    for (auto _ : state) {
        const auto agent = New<BackupAgentServer>();
        QElapsedTimer step;
        qint64 stepStart = 0;
        const auto stepDone = [&](int index) {
            steps[index] = double(step.elapsed() - stepStart);
            stepStart = step.elapsed();
        };
        QObject::connect(agent.get(), &BackupAgentServer::BackupFilesCompleted,
                         [&] { stepDone(0); });
        QObject::connect(agent.get(), &BackupAgentServer::DatabaseCleanupCompleted,
                         [&] { stepDone(1); });
        QObject::connect(agent.get(), &BackupAgentServer::DatabaseCompactingCompleted,
                         [&] { stepDone(2); });
        QElapsedTimer sinceTick;
        qint64 still = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { still = qMax(still, sinceTick.restart()); });
        ticker.start(10);
        sinceTick.start();
        step.start();
        try {
            agent->RunBackup();
        } catch (const ComError &error) {
            state.SkipWithError(qPrintable(error.description()));
            break;
        }
        still = qMax(still, sinceTick.elapsed());
        ticker.stop();
        longestStill = qMax(longestStill, double(still));
    }
    state.counters["longest_still_ms"] = longestStill;
    state.counters["copy_ms"] = steps[0];
    state.counters["cleanup_ms"] = steps[1];
    state.counters["compact_ms"] = steps[2];
    const QString path = CurrentDatabase()->path();
    state.counters["database_mb"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["log_after_mb"] = double(QFileInfo(path + QStringLiteral("-wal")).size()) / 1e6;
}

BENCHMARK(BackupAtLogOff)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    int results = StoredResults;
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0) {
        results = QByteArray(argv[1]).toInt();
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(dir);
    if (!database)
        return 1;
    RegisterServiceComponents();
    RegisterCoreComponents();
    BenchSamples::Preload(*database, results);
    New<Registry>()->Save(Settings::BackupDir, dir.filePath(QStringLiteral("backup")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
