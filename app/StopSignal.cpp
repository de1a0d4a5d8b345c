#include "StopSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtDebug>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Read end and write end; the write end never blocks, so the handler cannot hang.
int g_stopPipe[2] = {-1, -1};

extern "C" void WriteStopByte(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_stopPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void OnStopSignal(void (*stop)())
{
    if (g_stopPipe[0] >= 0)
        return;
    if (pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning().noquote() << "A stop from the system cannot be heard:" << strerror(errno);
        return;
    }
    auto *notifier =
        new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, stop] {
        char bytes[16];
        while (read(g_stopPipe[0], bytes, sizeof bytes) > 0) {
        }
        // One stop ends the program; another signal meanwhile asks nothing new.
        notifier->setEnabled(false);
        stop();
    });
    struct sigaction action = {};
    action.sa_handler = &WriteStopByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}
