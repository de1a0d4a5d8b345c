#pragma once

#include "components/BackupAgent.h"

// The backup run after every log-off:
// 1. a copy of the database into a new file of the backup folder (BACKUP_DIR);
// 2. the clean-up: session errors and events older than MAX_DAYS_NOT_PATIENT_RESULTS days are
//    deleted when that setting is a number of days above 0 (else all are kept), and every
//    backup but the newest ten;
// 3. the compaction of the database.
class BackupAgentServerClass final : public BackupAgentServer
{
public:
    static constexpr qsizetype KeptBackups = 10;

    void RunBackup() override;

private:
    void runSteps();
};
