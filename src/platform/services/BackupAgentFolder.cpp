#include "platform/services/BackupAgentFolder.h"

#include "components/BackupAgent.h"
#include "components/WholeFile.h"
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

void RemoveWithJournal(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : WholeFile::JournalSuffixes)
        QFile::remove(path + QLatin1String(suffix));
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
    // Only this program makes backups here, one at a time, so every unfinished copy (with
    // SQLite's journal of it) is one that a backup ended before it could remove.
    WholeFile::RemoveLeftovers(folder.absolutePath());

    // Two backups within one millisecond wait for the next one rather than share a name.
    QString target;
    while (target.isEmpty() || QFileInfo::exists(target)) {
        if (!target.isEmpty())
            QThread::msleep(1);
        target = folder.filePath(QDateTime::currentDateTime().toString(FileNameFormat));
    }
    // The copy is made under a name no backup has and takes its own name only once complete.
    const QString partial = WholeFile::TemporaryPath(target);
    try {
        write(partial);
    } catch (const ComError &error) {
        RemoveWithJournal(partial);
        Fail(error.description());
    }
    if (WholeFile::Place(partial, target, WholeFile::Mode::NewOnly)) {
        RemoveWithJournal(partial);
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
