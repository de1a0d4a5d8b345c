#include "platform/services/ProcessesClass.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <limits>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The program's file with every link resolved; empty when there is none.
QString ExecutablePath(const QString &program)
{
    const QString found =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

// Process ids 0 and below name groups of processes for kill(); they never name a program.
bool IsProgram(qint64 processID, const QString &program)
{
    if (processID <= 0 || processID > std::numeric_limits<pid_t>::max())
        return false;
    const QString expected = ExecutablePath(program);
    if (expected.isEmpty())
        return false;
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processID));
    return !running.isEmpty() && running == expected;
}

} // namespace

qint64 ProcessesClass::Start(const QString &sProgram, const QStringList &arguments,
                             WindowStyle /*style*/)
{
    const QString executable = ExecutablePath(sProgram);
    qint64 processID = 0;
    if (executable.isEmpty() || !QProcess::startDetached(executable, arguments, {}, &processID))
        return 0;
    return processID;
}

bool ProcessesClass::IsRunning(qint64 lProcessID, const QString &sProgram) const
{
    return IsProgram(lProcessID, sProgram);
}

bool ProcessesClass::Terminate(qint64 lProcessID, const QString &sProgram)
{
    if (!IsProgram(lProcessID, sProgram))
        return false;
    // The descriptor pins the process: should it end and its id be reused after the check, the
    // signal goes nowhere instead of to the newcomer.
    // (Called through syscall: the C library's wrappers of this release lack C linkage.)
    const int process = static_cast<int>(syscall(SYS_pidfd_open, lProcessID, 0));
    if (process < 0)
        return false;
    const bool sent = IsProgram(lProcessID, sProgram) &&
                      syscall(SYS_pidfd_send_signal, process, SIGTERM, nullptr, 0) == 0;
    close(process);
    return sent;
}

bool ProcessesClass::Activate(qint64 lProcessID, const QString &sProgram)
{
    return IsProgram(lProcessID, sProgram);
}
