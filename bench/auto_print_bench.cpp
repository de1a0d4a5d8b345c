// The automatic printing of a run's patients due over a backlog, beside the way it printed before
// (its copy below), in the same run: 0 or 1,000,000 results stored earlier (250,000 patient
// samples over the past year, all waiting unprinted, as when patients are chosen over samples
// that waited: the backlog) and a run of 24 patients stored over the last two minutes, the first
// five minutes ago, the laboratory's interval. The home screen's minute asks for the printing at
// the start of a window of a minute; a timer of the application's thread every millisecond finds
// how long the thread was held at most and how often over 50 ms, as the window manager's pings
// would. Figures: that longest hold, the samples printed in the minute, and when the run's last
// sample was printed. Printouts are PDF files beside the database. A commit's wait for the disk
// holds the thread as long as the disk takes: a folder in memory (/dev/shm) leaves it out.
// Usage: auto_print_bench [folder for the database and the printouts]

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/run/AutoPrintQueue.h"

#include "BenchBrief.h"
#include "BenchSamples.h"
#include "BenchScreenSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int BacklogResults = 1000000;
constexpr int BriefBacklogResults = 4000;
constexpr int RunSamples = 24;
constexpr int RunStepSecs = 5;
constexpr int IntervalMinutes = 5;
constexpr int WindowMs = 60000;
constexpr int BriefWindowMs = 3000;
constexpr qint64 HoldLimitMs = 50;
constexpr int ShortReport = 3;

double Ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

qint32 Count(const QString &statement, qint32 firstKey = 0)
{
    SqlQuery query(*CurrentDatabase(), statement);
    if (statement.contains(QLatin1String(":first")))
        query.bind(QStringLiteral(":first"), firstKey);
    query.exec();
    return query.next() ? query.value<qint32>(0) : 0;
}

// The printing as it was: a call took the 20 waiting samples stored first, whatever a run had
// brought since, and went on until 5 samples and 200 ms; each sample's report found its sample
// in the kind's whole list.
void PrintAsBefore(ReportManagerClass &reports)
{
    const auto database = CurrentDatabase();
    AutoPrintQueue queue(*database);
    const AutoPrintSettings settings = queue.settings();
    // A time past every stored one leaves the kind's 20 stored first.
    QList<WaitingSample> waiting =
        queue.waiting(settings, QDateTime::currentDateTime().addYears(1), 20);
    std::stable_sort(
        waiting.begin(), waiting.end(), [](const WaitingSample &a, const WaitingSample &b) {
            return a.stored < b.stored || (a.stored == b.stored && a.sampleKey < b.sampleKey);
        });
    waiting.resize(std::min<qsizetype>(waiting.size(), 20));
    if (waiting.isEmpty() || waiting.first().stored.secsTo(QDateTime::currentDateTime()) <
                                 qint64(settings.intervalMinutes) * 60)
        return;
    if (!queue.takesMarksNow())
        return;
    const auto patients = New<CollabFactory>()->GetPatSampleCollab();
    QElapsedTimer spent;
    spent.start();
    qint32 printed = 0;
    for (const WaitingSample &sample : waiting) {
        patients->RefreshByDateTime(QDateTime(), QDateTime());
        patients->GoToRec(sample.sampleKey);
        reports.PrintReport(ShortReport, sample.sampleKey, {}, {}, {});
        queue.markPrinted(sample.sampleKey);
        if (++printed >= 5 && spent.elapsed() >= 200)
            return;
    }
}

struct Figures
{
    qint64 longestHoldNs = 0;
    int holdsOverLimit = 0;
    int pings = 0;
    int printed = 0;
    int runPrinted = 0;
    qint64 runDoneNs = -1;
    bool failed = false;
};

// A window with one call of the printing at its start.
Figures Window(const std::function<void()> &call, qint32 firstRunKey, int windowMs)
{
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    qint64 lastPing = 0;
    QTimer ping;
    ping.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        figures.longestHoldNs = std::max(figures.longestHoldNs, now - lastPing);
        figures.holdsOverLimit += now - lastPing > HoldLimitMs * 1000000 ? 1 : 0;
        ++figures.pings;
        lastPing = now;
    });
    QTimer runWatch;
    QObject::connect(&runWatch, &QTimer::timeout, [&] {
        if (figures.runDoneNs < 0 &&
            Count(QStringLiteral("SELECT COUNT(*) FROM Samples WHERE Samples_ID >= :first"
                                 " AND Samples_AutoPrinted = 1"),
                  firstRunKey) == RunSamples)
            figures.runDoneNs = clock.nsecsElapsed();
    });
    ping.start(1);
    runWatch.start(100);
    QTimer::singleShot(0, [&] {
        try {
            call();
        } catch (const ComError &error) {
            std::fprintf(stderr, "The printing failed: %s\n", error.what());
            figures.failed = true;
        }
    });
    QEventLoop loop;
    QTimer::singleShot(windowMs, &loop, &QEventLoop::quit);
    loop.exec();
    figures.printed = Count(QStringLiteral("SELECT COUNT(*) FROM Samples"
                                           " WHERE Samples_AutoPrinted = 1"));
    figures.runPrinted = Count(QStringLiteral("SELECT COUNT(*) FROM Samples WHERE Samples_ID >="
                                              " :first AND Samples_AutoPrinted = 1"),
                               firstRunKey);
    return figures;
}

void Report(const char *path, const Figures &figures, int windowMs)
{
    std::printf("  %-7s longest hold %8.1f ms (%d of %d pings over %lld ms), %6d samples printed"
                " (%.0f a minute); ",
                path, Ms(figures.longestHoldNs), figures.holdsOverLimit, figures.pings,
                qlonglong(HoldLimitMs), figures.printed,
                double(figures.printed) * 60000.0 / double(windowMs));
    if (figures.runDoneNs >= 0)
        std::printf("the run's %d all printed %.1f s after the call\n", RunSamples,
                    Ms(figures.runDoneNs) / 1000.0);
    else
        std::printf("%d of the run's %d printed\n", figures.runPrinted, RunSamples);
}

// Every sample waiting again, and no printout left.
void Unprint(const QString &printouts)
{
    SqlQuery(*CurrentDatabase(), QStringLiteral("UPDATE Samples SET Samples_AutoPrinted = 0"))
        .exec();
    QDir(printouts).removeRecursively();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir settings;
    BenchScreenSession::PrepareEnvironment(settings);
    QApplication application(argc, argv);
    const int windowMs = BenchRounds(WindowMs, BriefWindowMs);
    std::printf("Load average %s on %d cores; windows of %d s, interval %d minutes\n",
                qPrintable(LoadAverage()), QThread::idealThreadCount(), windowMs / 1000,
                IntervalMinutes);
    for (const int stored : {0, BenchRounds(BacklogResults, BriefBacklogResults)}) {
        // A new database every time, in the folder given (the disk it is on sets the figures).
        QTemporaryDir temporary(argc > 1 ? QString::fromLocal8Bit(argv[1]) +
                                               QStringLiteral("/auto_print_bench-XXXXXX")
                                         : QString());
        BenchErrors::ErrorCounter errors;
        BenchScreenSession session(temporary, errors);
        if (!session.isOpen())
            return 1;
        Printer::setSystemPrinterAllowed(false);
        const QString printouts = temporary.filePath(QStringLiteral("printouts"));
        New<Registry>()->Save(Settings::PathToReportOutput, printouts + QLatin1Char('/'));
        BenchSamples::Preload(session.database(), stored);
        const qint32 firstRunKey =
            Count(QStringLiteral("SELECT COALESCE(MAX(Samples_ID), 0) FROM Samples")) + 1;
        const QDateTime runStart = QDateTime::currentDateTimeUtc().addSecs(
            -60 * IntervalMinutes - qint64(RunSamples) * RunStepSecs);
        BenchSamples::Preload(session.database(), RunSamples * BenchSamples::TestsPerSample,
                              runStart, RunStepSecs);
        std::printf("%d results stored before (%d samples waiting), a run of %d due:\n", stored,
                    stored / BenchSamples::TestsPerSample, RunSamples);

        ReportManagerClass before;
        const Figures asBefore = Window([&] { PrintAsBefore(before); }, firstRunKey, windowMs);
        Report("before", asBefore, windowMs);
        Unprint(printouts);
        auto slices = std::make_unique<ReportManagerClass>();
        const Figures asNow = Window([&] { slices->AutoPrint(); }, firstRunKey, windowMs);
        slices.reset();
        Report("now", asNow, windowMs);
        if (asBefore.failed || asNow.failed || errors.count > 0) {
            std::fprintf(stderr, "The printing failed or reported %d errors\n", errors.count);
            return 1;
        }
    }
    std::printf("Load average %s at the end\n", qPrintable(LoadAverage()));
    SetCurrentDatabase(nullptr);
    return 0;
}
