/*
 * Runs the backup steps in order (copy, clean-up, compaction), emitting a signal after each, and
 * turns every failure into the backup agent's own error number.
 */
#include "platform/services/BackupAgentServerClass.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/Registry.h"
#include "platform/services/BackupAgentFolder.h"

#include <QDateTime>

namespace {

void CleanUp(const Registry &registry, BackupAgentFolder &folder)
{
    // With 30 days, events from before now minus 30 days are deleted; a missing setting or 0 keeps
    // them all.
    const std::optional<qint32> days = registry.GetInteger(Settings::MaxDaysNotPatientResults);
    if (days && *days > 0) {
        try {
            New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addDays(-*days));
        } catch (const ComError &error) {
            // Rethrown with a description that names the step that failed.
            throw error.withDescription(
                QStringLiteral("Old session events could not be deleted: %1")
                    .arg(error.description()));
        }
    }
    // Runs after AddBackup, so the ten backups kept include the one just made.
    folder.RemoveAllBut(BackupAgentServerClass::KeptBackups);
}

} // namespace

void BackupAgentServerClass::RunBackup()
{
    try {
        runSteps();
    } catch (const ComError &error) {
        // The agent's own number, whatever failed: the start-up screen shows it as a failed
        // backup, with the description of what went wrong.
        if (error.number() == BackupAgentError::Failed)
            throw;
        // Any other number is replaced, keeping the error's source and description.
        throw ComError(BackupAgentError::Failed, error.source(), error.description());
    }
}

void BackupAgentServerClass::runSteps()
{
    const auto registry = New<Registry>();
    const auto maintenance = New<DatabaseMaintenance>();
    BackupAgentFolder folder(registry->Get(Settings::BackupDir));

    folder.AddBackup([&](const QString &path) { maintenance->BackupTo(path); });
    // A throw at any step ends the run, so the signals of the later steps are not emitted.
    emit BackupFilesCompleted();
    CleanUp(*registry, folder);
    emit DatabaseCleanupCompleted();
    maintenance->Compact();
    emit DatabaseCompactingCompleted();
    emit BackupCompleted();
}
