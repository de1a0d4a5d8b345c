#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The backup folder: one database copy per backup, named by the time it was made
// ("tessaryn-20240131-120501-123.db") so that names sort by age. Nothing in it is ever
// overwritten, and files that are not such copies are left alone.
class BackupAgentFolder
{
public:
    explicit BackupAgentFolder(QString path);

    // Creates the folder when needed (open to its owner only), removes what backups that were
    // ended half-way left, and has `write` fill a new file, given a path that does not exist yet;
    // returns the new backup's path. A failed write leaves no file behind. Raises
    // BackupAgentError::Failed.
    QString AddBackup(const std::function<void(const QString &path)> &write);
    // Deletes every backup but the `keep` newest; raises BackupAgentError::Failed when one
    // cannot be deleted.
    void RemoveAllBut(qsizetype keep);
    // The backups, newest first.
    QStringList Backups() const;

private:
    QString m_path;
};
