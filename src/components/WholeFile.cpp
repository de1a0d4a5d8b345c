#include "components/WholeFile.h"

#include "components/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

constexpr int RandomLength = 6;
constexpr int MostNameTries = 100;

QString RandomLetters()
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < RandomLength; ++i)
        text += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return text;
}

Failure FailureOf(int error)
{
    return Failure{QString::fromLocal8Bit(std::strerror(error)),
                   error == ENOSPC || error == EDQUOT};
}

// The name of every temporary file of the program, or of those of one file.
QRegularExpression TemporaryNames(const QString &fileName)
{
    QStringList journals;
    for (const char *suffix : JournalSuffixes)
        journals.append(QRegularExpression::escape(QLatin1String(suffix)));
    const QString file =
        fileName.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(fileName);
    return QRegularExpression(QRegularExpression::anchoredPattern(
        file + QRegularExpression::escape(QLatin1String(TemporaryMark)) +
        QStringLiteral("[A-Za-z0-9]{%1}(?:%2)?").arg(RandomLength).arg(journals.join(u'|'))));
}

// Opens a new temporary file for `path`, for its owner alone whatever the umask; -1 with errno
// set when none could be made.
int OpenTemporary(const QString &path, QString *temporary)
{
    for (int tries = 0; tries < MostNameTries; ++tries) {
        *temporary = TemporaryPath(path);
        const int descriptor =
            ::open(QFile::encodeName(*temporary).constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (descriptor >= 0) {
            if (::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0)
                return descriptor;
            const int error = errno;
            ::close(descriptor);
            ::unlink(QFile::encodeName(*temporary).constData());
            errno = error;
            return -1;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the complete, synced file `temporary` the name `path` and syncs the folder's entry.
std::optional<Failure> Rename(const QString &temporary, const QString &path, Mode mode)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    const int placed = mode == Mode::Replace ? ::rename(from.constData(), to.constData())
                                             : ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD,
                                                           to.constData(), RENAME_NOREPLACE);
    if (placed != 0)
        return FailureOf(errno);
    // The file is in place either way; a folder the system cannot flush keeps it as any other.
    FileSync::SyncFolderOf(path);
    return std::nullopt;
}

} // namespace

QString TemporaryPath(const QString &path)
{
    QString temporary;
    do
        temporary = path + QLatin1String(TemporaryMark) + RandomLetters();
    while (QFileInfo::exists(temporary) || QFileInfo(temporary).isSymLink());
    return temporary;
}

std::optional<Failure> Write(const QString &path, QByteArrayView content, Mode mode)
{
    QString temporary;
    const int descriptor = OpenTemporary(path, &temporary);
    if (descriptor < 0)
        return FailureOf(errno);
    bool written = FileSync::WriteAll(descriptor, content) && FileSync::SyncFile(descriptor);
    int error = written ? 0 : errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    std::optional<Failure> failure;
    if (!written)
        failure = FailureOf(error);
    else
        failure = Rename(temporary, path, mode);
    if (failure)
        ::unlink(QFile::encodeName(temporary).constData());
    return failure;
}

std::optional<QString> CreateTemporary(const QString &path, Failure *failure)
{
    QString temporary;
    const int descriptor = OpenTemporary(path, &temporary);
    if (descriptor < 0) {
        *failure = FailureOf(errno);
        return std::nullopt;
    }
    ::close(descriptor);
    return temporary;
}

std::optional<Failure> Place(const QString &temporary, const QString &path, Mode mode)
{
    // What filled the file by its path may have left its data to the system (SQLite syncs none
    // of the copy that VACUUM INTO writes): a name given first could name a file that a power
    // failure leaves empty or cut short.
    if (!FileSync::SyncFileAt(temporary))
        return FailureOf(errno);
    return Rename(temporary, path, mode);
}

QStringList RemoveLeftovers(const QString &folder, const QString &fileName)
{
    const QRegularExpression names = TemporaryNames(fileName);
    QStringList removed;
    const QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        // Removing a name never follows a link, should one have taken the file's place since.
        if (names.match(file).hasMatch() && QFile::remove(dir.filePath(file)))
            removed.append(file);
    }
    return removed;
}

} // namespace WholeFile
