// Times the program's start to its first window with results stored, beside the bare Qt Widgets +
// SQLite program started in turns so that both meet the same load, and when the read of every
// page of the database, which the start leaves to a worker, gives its verdict. The figure is the
// ratio of the medians at each number of results (target 1.1 or below).
// Run: build/bench/startup_stored_bench [runs, default 7] [results stored..., default 0 100000
// 1000000]; with TESSARYN_BENCH_BRIEF=1 one run with 0 and 100 results. The databases are built
// once, in $TESSARYN_BENCH_DIR or else in startup-databases beside the program (1,000,000 results
// take about 150 MB), and kept for the next run. Uses the offscreen platform unless QT_QPA_PLATFORM
// is set (an X display under Xvfb gives the figure with a real window system).
#include "BenchBrief.h"
#include "BenchSamples.h"
#include "StartedChild.h"

#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// What a started program said, in ms from its launch: its first window, and the verdict on
// every page of its database (at the window when the start waited for it). Negative: not said.
struct Start
{
    double shown = -1;
    double checked = -1;
};

// A bound only for a program that hangs.
constexpr int PatienceMs = 60000;

Start timeOneStart(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment)
{
    QProcess child;
    QElapsedTimer timer;
    Launch(child, program, arguments, environment, timer);
    Start start;
    while (child.waitForReadyRead(PatienceMs)) {
        const double ms = timer.nsecsElapsed() / 1e6;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "shown")
                start.shown = ms;
            else if (line == "checked")
                start.checked = ms;
        }
    }
    if (!child.waitForFinished(PatienceMs))
        child.kill();
    if (start.checked < 0)
        start.checked = start.shown;
    return start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MsTaken(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The data folder whose database holds `results` results, built when it is not there yet.
QString DataFolder(const QString &root, int results)
{
    const QString folder = QStringLiteral("%1/results-%2").arg(root).arg(results);
    if (QFileInfo::exists(folder + QStringLiteral("/tessaryn.db")))
        return folder;
    // Built under another name, so that a build that was stopped is not taken for a whole one.
    const QString building = folder + QStringLiteral(".building");
    QDir(building).removeRecursively();
    QDir().mkpath(building);
    {
        const std::shared_ptr<Database> database =
            OpenBenchDatabase(building + QStringLiteral("/tessaryn.db"));
        if (!database)
            return {};
        BenchSamples::Preload(*database, results);
    }
    return QDir().rename(building, folder) ? folder : QString();
}

} // namespace

int main(int argc, char **argv)
{
    if (IsStartedChild(argc, argv))
        return RunStartedChild(argc, argv, [] {
            // Nothing is asked of the verdict but when it is known: the start never waits for it.
            std::optional<QString> verdict;
            while (!(verdict = CurrentDatabase()->wholeFileVerdict()))
                QThread::msleep(2);
            std::puts(verdict->isEmpty() ? "checked" : "refused");
            std::fflush(stdout);
        });

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : BenchRounds(7, 1);
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = BenchBrief() ? std::vector<int>{0, 100} : std::vector<int>{0, 100000, 1000000};
    const QString root =
        qEnvironmentVariable("TESSARYN_BENCH_DIR", QCoreApplication::applicationDirPath() +
                                                       QStringLiteral("/startup-databases"));

    const QString self = QCoreApplication::applicationFilePath();
    const QStringList child{QStringLiteral("--child")};
    const QString bare = QStringLiteral(BARE_WINDOW_PROGRAM);
    QTextStream out(stdout);
    out << "process start to first window shown, " << runs << " runs in turns\n";
    for (const int results : sizes) {
        const QString data = DataFolder(root, results);
        if (data.isEmpty()) {
            std::fprintf(stderr, "the database of %d results could not be built\n", results);
            return 1;
        }
        const QString path = data + QStringLiteral("/tessaryn.db");
        const QProcessEnvironment environment =
            StartedEnvironment(data + QStringLiteral("/settings"), data);

        const double pagesMs =
            MsTaken([&path] { DatabaseFile::inspect(path, {}, DatabaseFile::Pages::Checked); });
        const double lookMs =
            MsTaken([&path] { DatabaseFile::inspect(path, {}, DatabaseFile::Pages::Unread); });
        // The first start writes the settings and copies the shipped files.
        timeOneStart(self, child, environment);
        std::vector<double> shown;
        std::vector<double> bareShown;
        std::vector<double> checked;
        std::vector<double> checkedAfterShown;
        for (int i = 0; i < runs; ++i) {
            const Start start = timeOneStart(self, child, environment);
            const Start bareStart = timeOneStart(bare, {}, environment);
            if (start.shown < 0 || bareStart.shown < 0) {
                std::fprintf(stderr, "a start failed\n");
                return 1;
            }
            shown.push_back(start.shown);
            bareShown.push_back(bareStart.shown);
            checked.push_back(start.checked);
            checkedAfterShown.push_back(start.checked - start.shown);
        }
        out << results << " results stored (" << QFileInfo(path).size() / 1e6 << " MB)\n"
            << "  read of every page alone: " << pagesMs
            << " ms; of what tells the kind and schema: " << lookMs << " ms\n"
            << "  program: median " << Median(shown) << " ms, least "
            << *std::min_element(shown.begin(), shown.end()) << ", most "
            << *std::max_element(shown.begin(), shown.end()) << "\n"
            << "  bare Qt Widgets + SQLite program: median " << Median(bareShown) << " ms\n"
            << "  ratio of the medians: " << Median(shown) / Median(bareShown) << "\n"
            << "  verdict on every page: median " << Median(checked) << " ms from launch, "
            << Median(checkedAfterShown) << " ms after the first window\n";
        out.flush();
    }
    return 0;
}
