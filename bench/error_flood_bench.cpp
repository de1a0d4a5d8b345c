// The program's memory under a flood of bad lines from the instrument: a session on the
// simulated instrument, started as the log-in starts it (RunTessaryn with the real error
// monitor, error screens, link and system object on a fresh settings and data folder), replays
// a message file of lines the instrument may send but the workstation refuses (a finished
// sample or a test status of an entry not on the worklist, the status of kit 0). Each is reported
// on the error channel, kept in the session event log and shown in the level-1 error list. Reports
// the resident memory once the first lines have warmed the path up, and its growth over the next
// ones.
//
//   error_flood_bench [--lines N]      (N bad lines measured, 20000 unless given)
//
// Runs on the offscreen platform.

#include "BenchBrief.h"
#include "BenchErrors.h"
#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"
#include "worklist/frmWorklistEntry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

constexpr int WarmUpLines = 1000;

// The resident set of this process in kilobytes, from the kernel's account of it.
qint64 ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Bad lines of three kinds, each with values of its own, one after the other without delay: the
// simulator replays them beside its worklist run (which moves the tubes itself).
QByteArray FloodFile(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray entry = QByteArray::number(900000 + i);
        switch (i % 3) {
        case 0:
            text += "0 FINISHED " + QByteArray::number(10000 + i) + " KIND=1 ENTRY=" + entry +
                    " CUP=" + QByteArray::number(1 + i % 999) +
                    " READ=2026-12-14T10:15:00 ACC=FLOOD" + n +
                    " LAST=Doe FIRST=Ann T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1=41207"
                    " AT1=2026-12-14T10:14:00 RESULTS=1\n";
            break;
        case 1:
            text += "0 TESTSTATUS " + entry + " TEST=TSH KIT=41207 STATUS=2\n";
            break;
        default:
            text += "0 KIT 0 MODE=" + n + "\n";
            break;
        }
    }
    return text;
}

// Waits until that many reports came, or none came for a while.
bool WaitForReports(const BenchErrors::ErrorCounter &counter, qint64 reports)
{
    constexpr qint64 QuietMs = 30000;
    QElapsedTimer quiet;
    quiet.start();
    for (qint64 seen = counter.count; counter.count < reports && quiet.elapsed() < QuietMs;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (counter.count != seen) {
            seen = counter.count;
            quiet.restart();
        }
    }
    return counter.count >= reports;
}

} // namespace

// The offscreen platform says for every report that it cannot raise the error list; the
// figures are what this program prints.
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

int main(int argc, char **argv)
{
    int lines = BenchRounds(20000, 200);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--lines") == 0)
            lines = std::atoi(argv[i + 1]);
    }
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    qInstallMessageHandler(Quiet);

    RegisterPlatformComponents();
    const QString problem = OpenDatabaseFromSettings();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    const QString flood = dir.filePath(QStringLiteral("flood.msg"));
    QFile file(flood);
    if (!file.open(QIODevice::WriteOnly) || file.write(FloodFile(WarmUpLines + lines)) < 0) {
        std::fprintf(stderr, "The flood file cannot be written.\n");
        return 1;
    }
    file.close();
    const auto registry = New<Registry>();
    registry->Save(Settings::SMessageFile, flood);
    registry->Save(Settings::SMessageLog, dir.filePath(QStringLiteral("simulator.log")));

    // The session's error channel, held so that the session start takes this one.
    const auto errorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    BenchErrors::ErrorCounter counter;
    const qint32 cookie = errorChannel->Subscribe(0, &counter);
    New<Session>()->SetUserID(QStringLiteral("BENCH"));
    if (!RunTessaryn(1, false)) {
        std::fprintf(stderr, "The session did not start.\n");
        return 1;
    }

    if (!WaitForReports(counter, WarmUpLines)) {
        std::fprintf(stderr, "Only %lld of the first lines were reported.\n",
                     static_cast<long long>(counter.count));
        return 1;
    }
    const qint64 before = ResidentKilobytes();
    const qint64 reportsBefore = counter.count;
    QElapsedTimer elapsed;
    elapsed.start();
    if (!WaitForReports(counter, WarmUpLines + lines)) {
        std::fprintf(stderr, "Only %lld of %d lines were reported.\n",
                     static_cast<long long>(counter.count), WarmUpLines + lines);
        return 1;
    }
    const qint64 seconds = elapsed.elapsed() / 1000;
    const qint64 after = ResidentKilobytes();
    std::printf("bad lines reported: %lld (after %lld to warm up), %lld s\n",
                static_cast<long long>(counter.count - reportsBefore),
                static_cast<long long>(reportsBefore), static_cast<long long>(seconds));
    std::printf("resident memory: %.1f MB before, %.1f MB after, growth %.1f MB\n", before / 1024.0,
                after / 1024.0, (after - before) / 1024.0);

    errorChannel->Unsubscribe(0, cookie);
    ShutDown();
    for (Form *form : Forms())
        form->Unload();
    DefaultInstance<frmWorklistEntry>().Unload();
    return 0;
}
