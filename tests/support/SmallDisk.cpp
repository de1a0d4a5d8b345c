/*
 * Mounts a size-limited tmpfs on a folder for the object's life and fills it on demand with a
 * single filler file. Available measures free space through statvfs, Fill writes until that
 * measure reaches the limit, Free deletes the filler, and the destructor detaches the mount.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString FillerOf(const QString &folder)
{
    return folder + QStringLiteral("/filler");
}

} // namespace

SmallDisk::SmallDisk(const QString &folder, qint64 bytes) : m_folder(folder)
{
    // tmpfs takes its size as a mount option: 1048576 bytes gives "size=1048576".
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (!QDir().mkpath(folder)) {
        m_failure = QStringLiteral("%1 could not be made").arg(folder);
    } else if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                       options.constData()) != 0) {
        m_failure = QStringLiteral("a tmpfs could not be mounted on %1: %2")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        m_mounted = true;
    }
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts lazily, so files still open on the disk do not block it.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

qint64 SmallDisk::Available() const
{
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
        return -1;
    // Blocks free to an unprivileged user, times the fragment size, gives bytes.
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

bool SmallDisk::Fill(qint64 left)
{
    const int descriptor = ::open(QFile::encodeName(FillerOf(m_folder)).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // Smaller and smaller writes, until not one byte more goes in.
    const QByteArray block(64 * 1024, 'x');
    // Halving sizes from 65536 down to 1: each size is written while the free space would stay at
    // or above left, or until a write falls short, so the last bytes go in small pieces.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (Available() - size >= left &&
               ::write(descriptor, block.constData(), size_t(size)) == size) {
        }
    }
    ::close(descriptor);
    const qint64 available = Available();
    // An unknown free space of -1 counts as a failure.
    return available >= 0 && available <= left;
}

void SmallDisk::Free()
{
    // Deleting the filler gives its bytes back to the disk.
    QFile::remove(FillerOf(m_folder));
}
