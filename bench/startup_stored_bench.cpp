// Times the program's start to its first window with results stored, beside the bare Qt Widgets +
// SQLite program started in turns so that both meet the same load, and when the read of every
// page of the database, which the start leaves to a worker, gives its verdict. The figure is the
// ratio of the medians at each number of results (target 1.1 or below).
// Then the operator who logs in as soon as the start-up screen is up, before that verdict: the
// time from the log-in box's OK to the home screen shown, with the database's pages in the page
// cache (warm) and dropped from it before the start (cold, as after a reboot), and when the
// verdict came after the OK.
// Run: build/bench/startup_stored_bench [runs, default 7] [results stored..., default 0 100000
// 1000000]; with TESSARYN_BENCH_BRIEF=1 one run with 0 and 100 results. The databases are built
// once, in $TESSARYN_BENCH_DIR or else in startup-databases beside the program (1,000,000 results
// take about 150 MB), and kept for the next run. Uses the offscreen platform unless QT_QPA_PLATFORM
// is set (an X display under Xvfb gives the figure with a real window system).
#include "BenchBrief.h"
#include "BenchLogIn.h"
#include "BenchSamples.h"
#include "StartedChild.h"

#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "components/Registry.h"
#include "core/modMain.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/DatabaseFile.h"
#include "platform/store/RegisterStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What a started program said, in ms from its launch: its first window, the log-in's OK, and the
// verdict on every page of its database (at the window when the start waited for it); and the
// log-in's OK to the home screen shown, as the program timed it. Negative: not said.
struct Start
{
    double shown = -1;
    double loggingIn = -1;
    double checked = -1;
    double homeAfterLogIn = -1;
};

// From the thread of the screens and from the one that watches for the verdict.
void Say(const QByteArray &line)
{
    static std::mutex saying;
    const std::lock_guard<std::mutex> lock(saying);
    std::puts(line.constData());
    std::fflush(stdout);
}

// Nothing is asked of the verdict but when it is known: the start never waits for it. Asked on
// the thread of the screens, that thread goes on meanwhile, since the check begins only once the
// first window has drawn itself.
std::optional<QString> Verdict()
{
    const bool screens = QThread::currentThread() == QCoreApplication::instance()->thread();
    std::optional<QString> verdict;
    while (!(verdict = CurrentDatabase()->wholeFileVerdict())) {
        if (screens)
            QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return verdict;
}

void SayWhenChecked()
{
    Say(Verdict()->isEmpty() ? "checked" : "refused");
}

// In the started program: logs in as soon as the start-up screen is up, says when it pressed OK
// and how long the home screen took, and, once the verdict has come, ends the session and itself
// as a stop from the system does, so that the next start finds the database closed.
void LogInAtOnce()
{
    BenchLogIn::ShownWatcher home(QStringLiteral("frmHome"));
    SSCommand &ok = BenchLogIn::PrepareLogin();
    Say("login");
    home.start();
    ok.setValue(true);
    if (!home.shown()) {
        Say("no home screen");
        std::_Exit(1);
    }
    Say("home " + QByteArray::number(home.seconds() * 1e3));
    Verdict();
    EndForSystemStop();
}

// The verdict is said as it comes, on a thread of its own, whatever the log-in does then.
int RunLoggingIn(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!StartProgram())
        return 1;
    std::thread checked(&SayWhenChecked);
    QTimer::singleShot(0, &LogInAtOnce);
    const int status = QApplication::exec();
    checked.join();
    return status;
}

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
            else if (line == "login")
                start.loggingIn = ms;
            else if (line == "checked")
                start.checked = ms;
            else if (line.startsWith("home "))
                start.homeAfterLogIn = line.mid(5).toDouble();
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

// The database's pages leave the page cache, as after a reboot; the program and its libraries
// stay in it.
bool DropFromPageCache(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool dropped = ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(file);
    return dropped;
}

// The operator who logs in, and a simulated instrument with nothing to say, so that the figures
// are those of the start and the screens alone; false, said on the error output, when the data
// folder's database does not take them.
bool ReadyToLogIn(const QString &data)
{
    qputenv("TESSARYN_SETTINGS_DIR", (data + QStringLiteral("/settings")).toLocal8Bit());
    qputenv("TESSARYN_DATA_DIR", data.toLocal8Bit());
    RegisterServiceComponents();
    const QString quiet = data + QStringLiteral("/quiet.msg");
    QFile file(quiet);
    if (!file.open(QIODevice::WriteOnly) || file.write("# no messages\n") < 0)
        return false;
    file.close();
    New<Registry>()->Save(Settings::SMessageFile, quiet);
    bool ready = false;
    if (const std::shared_ptr<Database> database =
            OpenBenchDatabase(data + QStringLiteral("/tessaryn.db"))) {
        SetCurrentDatabase(database);
        RegisterStoreComponents();
        try {
            const auto accounts = New<OperatorAccounts>();
            if (!accounts->HasOperators())
                accounts->AddOperator(BenchLogIn::UserID, BenchLogIn::Password);
            ready = true;
        } catch (const ComError &error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        }
        SetCurrentDatabase(nullptr);
    }
    ComponentRegistry::instance().clear();
    return ready;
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
    if (argc > 1 && QByteArray(argv[1]) == "--child-login")
        return RunLoggingIn(argc, argv);
    if (IsStartedChild(argc, argv))
        return RunStartedChild(argc, argv, &SayWhenChecked);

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
    const QStringList loggingIn{QStringLiteral("--child-login")};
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

        if (!ReadyToLogIn(data)) {
            std::fprintf(stderr, "the database of %d results takes no operator\n", results);
            return 1;
        }
        for (const bool cold : {false, true}) {
            std::vector<double> home;
            std::vector<double> verdictAfterLogIn;
            for (int i = 0; i < runs; ++i) {
                if (cold && !DropFromPageCache(path)) {
                    std::fprintf(stderr, "%s stays in the page cache\n", qPrintable(path));
                    return 1;
                }
                const Start start = timeOneStart(self, loggingIn, environment);
                if (start.homeAfterLogIn < 0 || start.checked < 0) {
                    std::fprintf(stderr, "a log-in failed\n");
                    return 1;
                }
                home.push_back(start.homeAfterLogIn);
                verdictAfterLogIn.push_back(start.checked - start.loggingIn);
            }
            out << "  logged in at once, " << (cold ? "cold" : "warm")
                << ": OK to the home screen median " << Median(home) << " ms, least "
                << *std::min_element(home.begin(), home.end()) << ", most "
                << *std::max_element(home.begin(), home.end()) << "; verdict on every page median "
                << Median(verdictAfterLogIn) << " ms after the OK (negative: before it)\n";
            out.flush();
        }
    }
    return 0;
}
