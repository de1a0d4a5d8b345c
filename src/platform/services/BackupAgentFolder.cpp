#include "platform/services/BackupAgentFolder.h"

#include "components/BackupAgent.h"
#include "platform/files/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString FileNameFormat = QStringLiteral("'tessaryn-'yyyyMMdd-HHmmss-zzz'.db'");

[[noreturn]] void Fail(const QString &description)
{
    throw ComError(BackupAgentError::Failed, QStringLiteral("BackupAgent"), description);
}

const QString BackupNamePattern = QStringLiteral("tessaryn-[0-9]{8}-[0-9]{6}-[0-9]{3}[.]db");

bool IsBackupName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^%1$").arg(BackupNamePattern));
    return pattern.match(name).hasMatch();
}

// A copy that was never finished (the program was ended while making it) and SQLite's journal
// of that copy.
bool IsUnfinishedCopyName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1[.]partial(-journal)?$").arg(BackupNamePattern));
    return pattern.match(name).hasMatch();
}

// Only this program makes backups here, one at a time, so every unfinished copy is one that a
// backup ended before it could remove.
void RemoveUnfinishedCopies(const QDir &folder)
{
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (IsUnfinishedCopyName(name) && !QFile::remove(folder.filePath(name)))
            Fail(QStringLiteral("The unfinished backup %1 could not be deleted.")
                     .arg(folder.filePath(name)));
    }
}

} // namespace

BackupAgentFolder::BackupAgentFolder(QString path) : m_path(std::move(path)) {}

QString BackupAgentFolder::AddBackup(const std::function<void(const QString &path)> &write)
{
    if (m_path.trimmed().isEmpty())
        Fail(QStringLiteral("No backup folder is set."));
    const QDir folder(m_path);
    if (!PrivateFiles::MakeFolder(folder.absolutePath()) ||
        !QFileInfo(folder.absolutePath()).isWritable())
        Fail(QStringLiteral("The backup folder %1 cannot be created or written.")
                 .arg(folder.absolutePath()));
    RemoveUnfinishedCopies(folder);

    // Two backups within one millisecond wait for the next one rather than share a name.
    QString target;
    while (target.isEmpty() || QFileInfo::exists(target)) {
        if (!target.isEmpty())
            QThread::msleep(1);
        target = folder.filePath(QDateTime::currentDateTime().toString(FileNameFormat));
    }
    // The copy is made under a name no backup has and takes its own name only once complete.
    const QString partial = target + QStringLiteral(".partial");
    try {
        write(partial);
    } catch (const ComError &error) {
        QFile::remove(partial);
        Fail(error.description());
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        Fail(QStringLiteral("The backup file %1 could not be written.").arg(target));
    }
    return target;
}

void BackupAgentFolder::RemoveAllBut(qsizetype keep)
{
    const QStringList backups = Backups();
    for (qsizetype index = keep; index < backups.size(); ++index) {
        if (!QFile::remove(backups[index]))
            Fail(QStringLiteral("The old backup %1 could not be deleted.").arg(backups[index]));
    }
}

QStringList BackupAgentFolder::Backups() const
{
    const QDir folder(m_path);
    QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::Reversed);
    names.removeIf([](const QString &name) { return !IsBackupName(name); });
    QStringList paths;
    for (const QString &name : names)
        paths << folder.filePath(name);
    return paths;
}
