// Times the program's start: from launching a process to its first window being shown, over
// repeated starts on one settings and data folder (the first start creates the database), and
// the same for a bare Qt Widgets + SQLite program started the same way, in turns so that both
// meet the same load. The figure is the ratio of the medians (target 1.3 or below).
// Run: build/bench/startup_bench [runs]. Uses the offscreen platform unless QT_QPA_PLATFORM is
// set (an X display under Xvfb gives the figure with a real window system).
#include "BenchBrief.h"
#include "StartedChild.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double timeOneStart(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment)
{
    QProcess child;
    QElapsedTimer timer;
    Launch(child, program, arguments, environment, timer);
    if (!child.waitForReadyRead(10000) || !child.readAllStandardOutput().contains("shown")) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(5000);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (IsStartedChild(argc, argv))
        return RunStartedChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : BenchRounds(20, 2);
    QTemporaryDir dir;
    const QProcessEnvironment environment =
        StartedEnvironment(dir.filePath("settings"), dir.filePath("data"));

    const QString self = QCoreApplication::applicationFilePath();
    const QStringList child{QStringLiteral("--child")};
    const QString bare = QStringLiteral(BARE_WINDOW_PROGRAM);
    const double first = timeOneStart(self, child, environment);
    std::vector<double> times;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        times.push_back(timeOneStart(self, child, environment));
        bareTimes.push_back(timeOneStart(bare, {}, environment));
    }
    const auto failed = [](const std::vector<double> &all) {
        return std::any_of(all.begin(), all.end(), [](double t) { return t < 0; });
    };
    if (first < 0 || failed(times) || failed(bareTimes)) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    const double median = times[runs / 2];
    const double bareMedian = bareTimes[runs / 2];
    QTextStream(stdout) << "process start to first window shown\n"
                        << "  first start (creates settings and database): " << first << " ms\n"
                        << "  later starts, " << runs << " runs: median " << median << " ms, max "
                        << times.back() << " ms\n"
                        << "  bare Qt Widgets + SQLite program: median " << bareMedian
                        << " ms, max " << bareTimes.back() << " ms\n"
                        << "  ratio of the medians: " << median / bareMedian << "\n";
    return 0;
}
