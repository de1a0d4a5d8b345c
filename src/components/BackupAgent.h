#pragma once

#include <QObject>

// Backs the database up into the backup folder of the settings, cleans old rows and compacts
// the database, raising its four events in that order.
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
