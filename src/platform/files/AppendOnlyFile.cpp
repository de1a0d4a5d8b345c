#include "platform/files/AppendOnlyFile.h"

#include "components/FileSync.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemProblem(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// The folder's entry of a new file reaches the disk only with the folder itself.
bool FlushFolderOf(const QString &path, QString *problem)
{
    const bool flushed = FileSync::SyncFolderOf(path);
    if (!flushed)
        *problem = SystemProblem(QStringLiteral("the folder of %1 was not flushed").arg(path));
    return flushed;
}

} // namespace

namespace AppendOnlyFile {

bool Append(const QString &path, const QByteArray &bytes, Flush flush, QString *problem)
{
    const QByteArray name = QFile::encodeName(path);
    const bool existed = ::access(name.constData(), F_OK) == 0;
    const int fd =
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be opened").arg(path));
        return false;
    }
    struct stat before = {};
    if (::fstat(fd, &before) != 0) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be read").arg(path));
        ::close(fd);
        return false;
    }
    // A part of an earlier record that could not be cut off ends here, so that it never runs into
    // this one.
    char last = '\n';
    const bool partLeft = before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) == 1 &&
                          last != '\n';
    if (!FileSync::WriteAll(fd, partLeft ? '\n' + bytes : bytes)) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be written").arg(path));
        // A part written (a full disk) would run into the next record: it goes again.
        [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
        ::close(fd);
        return false;
    }
    bool ok = true;
    if (flush == Flush::ToDisk) {
        ok = FileSync::SyncFile(fd);
        if (!ok)
            *problem = SystemProblem(QStringLiteral("%1 was not flushed to disk").arg(path));
    }
    ::close(fd);
    return ok && (existed || flush != Flush::ToDisk || FlushFolderOf(path, problem));
}

} // namespace AppendOnlyFile
