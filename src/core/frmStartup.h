#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include <QPointer>
#include <memory>

class BackupAgentServer;
class frmLogin;
class frmMessage;
class frmQCChoice;

// The screen shown whenever no working session runs: the operator logs in to start a session
// in either run mode, starts the event viewer, opens quality control or the service mode, or
// shuts the program down. It runs outside a session, so it shows its own errors in a message
// box. After a log-off it also runs the database backup with a progress panel.
class frmStartup final : public Form
{
    Q_OBJECT

public:
    enum Command : qint16 {
        RunStandard = 0,
        RunKestrin = 1,
        EventViewer = 2,
        QualityControl = 3,
        Diagnostics = 4,
        Tutorial = 5,
        ShutDownProgram = 6,
    };

    frmStartup();
    ~frmStartup() override;

    // Starts reading the screen's picture on a worker thread, so that it is ready when the
    // screen loads after the start's other work.
    static void ReadPictureAhead();

    // Backs the database up, cleans and compacts it, showing each step on the backup panel.
    void PerformBackup();
    // Ends the program as Shut Down does once the operator said Yes: the QC graph program ends,
    // the session-wide texts and formats go, and every form unloads.
    static void EndProgram();

    Image imgStartup;
    ImageList ImgListMain;
    ControlArray<SSCommand> SScmdMain;
    Label lblVersion;
    SSPanel SSpnlBackup;
    Label lblBackup;
    SSPanel SSpnlBackupProgress;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // frmStartup.cpp
    void GetStrings();
    // Run TESSARYN takes the keyboard, when the screen is usable.
    void FocusRunButton();
    void SScmdMain_Click(qint16 Index);
    void AskForLogin();
    void OpenQualityControl();
    void OpenControlEntry();
    void OpenDiagnostics();
    void AskShutDown();
    void m_frmLoginForm_ButtonPressed(qint32 &nButton);
    void LoadMainScreens();
    void DisplayMessage(const QString &sMessage, qint32 nButtons, qint32 nIcon, bool bModal,
                        qint32 lTimerInterval, qint32 nDefault_Response);
    qint32 ShowModalMessage(qint32 lText, qint32 lTitle, qint32 nButtons, qint32 nIcon,
                            qint32 lTimerInterval, qint32 nDefault_Response);
    qint32 ShowModalMessage(const QString &sText, qint32 lTitle, qint32 nButtons, qint32 nIcon,
                            qint32 lTimerInterval, qint32 nDefault_Response);
    void ShowNotice(const QString &sText, qint32 lTitle);
    void m_frmMsgForm_ButtonPressed(qint32 &nButton);
    void DisplayError(qint32 lNumber, const QString &sDescription);

    // frmStartupBackup.cpp
    void SetCommandsEnabled(bool bEnabled);
    void ShowBackupStep(qint32 lText, qint16 nPercent);
    void m_objBackup_BackupFilesCompleted();
    void m_objBackup_DatabaseCleanupCompleted();
    void m_objBackup_DatabaseCompactingCompleted();
    void m_objBackup_BackupCompleted();

    qint32 m_nRunMode = 1;
    // The log-in asked for opens the control entry screen rather than a session.
    bool m_bLoginForControlEntry = false;
    QPointer<frmLogin> m_frmLoginForm;
    QPointer<frmMessage> m_frmMsgForm;
    QPointer<frmQCChoice> m_frmQCChoice;
    std::shared_ptr<BackupAgentServer> m_objBackup;
};
