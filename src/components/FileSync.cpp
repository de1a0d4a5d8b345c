#include "components/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace FileSync {

namespace {

std::mutex g_watcherGuard;
Watcher g_watcher;

// The name the system gives the open descriptor now, whatever name it was opened by: a watcher
// sees what was flushed, not what the caller meant to flush.
QString PathOf(int descriptor)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
}

bool Flushed(int descriptor, Synced what)
{
    if (::fsync(descriptor) != 0)
        return false;
    Watcher watcher;
    {
        const std::lock_guard<std::mutex> lock(g_watcherGuard);
        watcher = g_watcher;
    }
    if (watcher) {
        const int error = errno;
        watcher(what, PathOf(descriptor));
        errno = error;
    }
    return true;
}

// Opens `path` read-only (a file or a folder) and flushes it; errno is that of the failing step.
bool SyncOpened(const QString &path, int flags, Synced what)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = Flushed(descriptor, what);
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return synced;
}

} // namespace

bool WriteAll(int descriptor, QByteArrayView content)
{
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count =
            ::write(descriptor, content.data() + written, size_t(content.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

bool SyncFile(int descriptor)
{
    return Flushed(descriptor, Synced::File);
}

bool SyncFileAt(const QString &path)
{
    return SyncOpened(path, O_RDONLY | O_NOFOLLOW, Synced::File);
}

bool SyncFolderOf(const QString &path)
{
    return SyncOpened(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY, Synced::Folder);
}

void Watch(Watcher watcher)
{
    const std::lock_guard<std::mutex> lock(g_watcherGuard);
    g_watcher = std::move(watcher);
}

} // namespace FileSync
