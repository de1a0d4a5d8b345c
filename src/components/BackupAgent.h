#pragma once

#include <QObject>
#include <QString>

#include "components/ComError.h"

namespace BackupAgentError {
// The backup, the clean-up or the compaction failed; the description says which and why.
inline constexpr qint32 Failed = AppErrorNumber(30710);
} // namespace BackupAgentError

// Backs the database up into the backup folder of the settings, cleans old rows and compacts
// the database, raising its four events in that order. RunBackup raises
// BackupAgentError::Failed when a step fails; the steps after it are not done.
class BackupAgentServer : public QObject
{
    Q_OBJECT
public:
    virtual void RunBackup() = 0;

signals:
    void BackupFilesCompleted();
    void DatabaseCleanupCompleted();
    void DatabaseCompactingCompleted();
    void BackupCompleted();
};

// The database work of the backup agent, done by the store on the program's database.
class DatabaseMaintenance
{
public:
    virtual ~DatabaseMaintenance() = default;
    // Writes a consistent copy of the database to sPath, a file that must not exist yet.
    // Raises ComError when the copy cannot be made; the database is not changed either way.
    virtual void BackupTo(const QString &sPath) = 0;
    // Rebuilds the database file without its unused pages. Raises ComError, changing nothing,
    // while a transaction is open.
    virtual void Compact() = 0;
};
