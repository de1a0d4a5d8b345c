// The backup that follows a log-off: the backup agent copies, cleans and compacts the database
// while the start-up screen shows each step with its progress.
#include "core/frmStartup.h"

#include "components/BackupAgent.h"
#include "components/ComponentRegistry.h"
#include "components/StoreErrors.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"

namespace {

constexpr qint32 BackupStartText = 1221;
constexpr qint32 FilesCompletedText = 1218;
constexpr qint32 CleanupCompletedText = 1219;
constexpr qint32 CompactingCompletedText = 1220;
constexpr qint32 BackupCompletedText = 1210;
constexpr qint16 PanelPauseSeconds = 2;

} // namespace

void frmStartup::PerformBackup()
{
    try {
        SetCommandsEnabled(false);
        m_objBackup = New<BackupAgentServer>();
        BackupAgentServer *agent = m_objBackup.get();
        connect(agent, &BackupAgentServer::BackupFilesCompleted, this,
                &frmStartup::m_objBackup_BackupFilesCompleted);
        connect(agent, &BackupAgentServer::DatabaseCleanupCompleted, this,
                &frmStartup::m_objBackup_DatabaseCleanupCompleted);
        connect(agent, &BackupAgentServer::DatabaseCompactingCompleted, this,
                &frmStartup::m_objBackup_DatabaseCompactingCompleted);
        connect(agent, &BackupAgentServer::BackupCompleted, this,
                &frmStartup::m_objBackup_BackupCompleted);
        ShowBackupStep(BackupStartText, 0);
        SSpnlBackup.setVisible(true);
        WaitSeconds(PanelPauseSeconds);
        m_objBackup->RunBackup();
        WaitSeconds(PanelPauseSeconds);
    } catch (const ComError &error) {
        // The backup works on the store's connection; the store's general failure is not worth
        // the operator's attention.
        if (error.number() != StoreError::Failed)
            DisplayError(error.number(), error.description());
    }
    SetCommandsEnabled(true);
    SSpnlBackup.setVisible(false);
    m_objBackup.reset();
    // The buttons were disabled under the keyboard.
    FocusRunButton();
}

void frmStartup::SetCommandsEnabled(bool bEnabled)
{
    for (SSCommand &button : SScmdMain)
        button.setEnabled(bEnabled);
}

void frmStartup::ShowBackupStep(qint32 lText, qint16 nPercent)
{
    try {
        lblBackup.setCaption(DialogText(lText));
        SSpnlBackupProgress.setFloodPercent(nPercent);
    } catch (const ComError &error) {
        DisplayError(error.number(), error.description());
    }
}

void frmStartup::m_objBackup_BackupFilesCompleted()
{
    ShowBackupStep(FilesCompletedText, 20);
}

void frmStartup::m_objBackup_DatabaseCleanupCompleted()
{
    ShowBackupStep(CleanupCompletedText, 60);
}

void frmStartup::m_objBackup_DatabaseCompactingCompleted()
{
    ShowBackupStep(CompactingCompletedText, 80);
}

void frmStartup::m_objBackup_BackupCompleted()
{
    ShowBackupStep(BackupCompletedText, 100);
}
