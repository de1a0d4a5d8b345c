#include "components/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace FileSync {

namespace {

std::mutex g_guard;
Watcher g_watcher;
Faults g_faults;

Faults InjectedFaults()
{
    const std::lock_guard<std::mutex> lock(g_guard);
    return g_faults;
}

// The name the system gives the open descriptor now, whatever name it was opened by: a watcher
// sees what was flushed, not what the caller meant to flush.
QString PathOf(int descriptor)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
}

bool Flushed(int descriptor, Synced what)
{
    if (const Faults faults = InjectedFaults();
        faults.flushFails && what == Synced::File && faults.flushFails(PathOf(descriptor))) {
        errno = EIO;
        return false;
    }
    if (::fsync(descriptor) != 0)
        return false;
    Watcher watcher;
    {
        const std::lock_guard<std::mutex> lock(g_guard);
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

// The bytes a write may take before an injected full disk stops it.
qsizetype Taken(int descriptor, QByteArrayView content)
{
    const Faults faults = InjectedFaults();
    if (!faults.writeStopsAfter)
        return content.size();
    return qMin(content.size(),
                faults.writeStopsAfter(PathOf(descriptor)).value_or(content.size()));
}

// offset < 0: at the file's position.
bool WriteFrom(int descriptor, qint64 offset, QByteArrayView content, qsizetype *written)
{
    const qsizetype taken = Taken(descriptor, content);
    *written = 0;
    while (*written < taken) {
        const char *from = content.data() + *written;
        const size_t count = size_t(taken - *written);
        const ssize_t wrote = offset < 0 ? ::write(descriptor, from, count)
                                         : ::pwrite(descriptor, from, count, offset + *written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        *written += wrote;
    }
    if (taken < content.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

} // namespace

bool WriteAll(int descriptor, QByteArrayView content)
{
    qsizetype written = 0;
    return WriteFrom(descriptor, -1, content, &written);
}

bool WriteAllAt(int descriptor, qint64 offset, QByteArrayView content, qsizetype *written)
{
    return WriteFrom(descriptor, offset, content, written);
}

bool Reserve(int descriptor, qint64 offset, qint64 length)
{
    if (const Faults faults = InjectedFaults();
        faults.reserveRefused && faults.reserveRefused(PathOf(descriptor))) {
        errno = ENOSPC;
        return false;
    }
    // posix_fallocate gives its error back rather than in errno; it writes zeros itself where
    // the file system cannot set room aside otherwise.
    const int error = ::posix_fallocate(descriptor, offset, length);
    errno = error;
    return error == 0;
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
    const std::lock_guard<std::mutex> lock(g_guard);
    g_watcher = std::move(watcher);
}

void Inject(Faults faults)
{
    const std::lock_guard<std::mutex> lock(g_guard);
    g_faults = std::move(faults);
}

} // namespace FileSync
