#pragma once

#include "components/ComError.h"
#include "platform/controls/CommonDialog.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Menu.h"
#include "platform/controls/SSCommand.h"

#include <QPointer>
#include <QString>
#include <memory>

class DataExportServer;
class SessionEndCheck;
class frmLogin;
class frmMessage;
class frmQCChoice;

// The navigation strip across the top of the screen while a session runs: eight buttons that
// show the main screens, menus for the others, the help dialog of every screen, log-off, the
// mode switch and the export program. It is used as its default instance.
class frmToolBar final : public Form
{
    Q_OBJECT

public:
    enum Button : qint16 {
        HomeButton = 0,
        WorklistButton = 1,
        KitsButton = 2,
        LISButton = 3,
        ReviewButton = 4,
        QCButton = 5,
        HelpButton = 6,
        LogOffButton = 7,
    };
    static constexpr double ToolbarHeight = 1590;
    static constexpr qint16 FlatBevel = 0;
    static constexpr qint16 RaisedBevel = 5;

    frmToolBar();
    ~frmToolBar() override;

    // Draws every button raised: no screen is marked as the current one.
    void Reset_Buttons();
    // Shows help topic HelpID, or the help file's contents for 0; the help dialog's context
    // stays what it was.
    void ShowHelp(qint32 HelpID);
    // The topic of the screen that came to the front: the Help button shows it.
    void SetScreenHelpContext(qint32 lHelpContext);
    // F1 on a screen or a dialog over it: topic lHelpContextID of the control with the focus, or
    // for 0 the screen's topic, as the Help button shows it (the contents when the screen has
    // none). Works outside a session too. Reports its own failures.
    void ShowHelpOfFocus(qint32 lHelpContextID);
    // Safely removes the USB drives; reports its own failures.
    void mnuEjectUSB_Click();
    // The log-off once every question is answered: the export program closes, every form
    // unloads (this one too) and the session ends. Raises the first failure of the session's
    // end once all of its steps have run.
    void LogOffNow();

    ControlArray<SSCommand> SScmdToolBar;
    ImageList ImgListToolbar;
    CommonDialog cdlHelp;
    Menu mnuMode;
    Menu mnuStandard;
    Menu mnuKestrin;
    Menu mnuTools;
    Menu mnuUserInfo;
    Menu mnuChangeUser;
    Menu mnuConfigurations;
    Menu mnuAdjustmentLog;
    Menu mnuQCLog;
    Menu mnuEjectUSB;
    Menu mnuSystemStatus;
    Menu mnuReagentStatus;
    Menu mnuTemperature;
    Menu mnuErrorLog;
    Menu mnuExport;
    Menu mnuMainLogOff;
    Menu mnuLogOff;
    Menu mnuHelpAbout;
    Menu mnuRunHelp;
    Menu mnuAbout;
    Menu mnuMainHelp;
    Menu mnuHelp;

protected:
    void Form_Load() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmToolBar.cpp: load, buttons, menus, help and messages.
    void GetStrings();
    void PrepareHelpDialog();
    void SScmdToolBar_Click(qint16 Index);
    void ShowButtonScreen(qint16 Index);
    void MarkCurrentButton(qint16 Index);
    void OpenQCChoice();
    void ShowHelpOfCurrentScreen();
    void ShowMenuScreen(Form &screen, const QString &sHandler);
    void mnuMode_Click();
    void mnuUserInfo_Click();
    void mnuChangeUser_Click();
    void ShowLoginBox(qint32 lMessageText, bool bReadOnly, const QString &sHandler);
    void m_frmLoginForm_ButtonPressed(qint32 &nButton);
    void mnuRunHelp_Click();
    void mnuAbout_Click();
    void mnuHelp_Click();
    void Display_Message(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                         const QString &sTitle, bool bModal, qint32 lTimerInterval,
                         qint32 nDefault_Response);
    void ReportFailure(const ComError &error, const QString &sHandler);
    // After a failed step: every form enabled again, and a screen on view (the session's, or
    // the start-up screen when the session's screens are gone).
    void RecoverAfterFailure();
    SessionEndCheck &EndCheck();

    // frmToolBarSession.cpp: log-off, mode switch and the answers to the toolbar's questions.
    void mnuLogOff_Click();
    void mnuStandard_Click();
    void mnuKestrin_Click();
    void Perform_Switch(qint32 nMode);
    // The message on view, which its answer is told apart by; None for a notice whose answer
    // only enables the forms again.
    enum class Question { None, LogOffKind1, LogOffKind0, LogOffKind2, SwitchCheck, SwitchNotice };
    void AskQuestion(Question question, qint32 lText, qint32 nButtons, qint32 nIcon,
                     qint32 nDefault_Response);
    void AskQuestion(Question question, const QString &sText, qint32 nButtons, qint32 nIcon,
                     qint32 nDefault_Response);
    // The text of session-end check kind 0's question for what was reported at worst.
    static qint32 Kind0Question(qint32 nGravest);
    // The text of kind 2's question for that many entries in process on the instrument.
    static QString Kind2Question(qint32 nEntries);
    void m_frmMsgForm_ButtonPressed(qint32 &nButton);
    void m_frmQCChoice_ButtonPressed(qint32 &enButton);
    void StartOrActivateQCGraphs();

    // frmToolBarExport.cpp: the export program.
    static qint32 ExportBackColor();
    void CreateExportProgram();
    void CloseExportProgram();
    void mnuExport_Click();
    void m_objDataExport_CloseButtonClicked();
    void m_objDataExport_ExportFormEnabled(bool bValue);
    void m_objDataExport_FatalError(qint32 lNum, const QString &sSrc, const QString &sAdd);
    void m_objDataExport_DisplayHelpMenu(qint32 HelpID);

    std::shared_ptr<SessionEndCheck> m_objSessionEndCheck;
    Question m_question = Question::None;
    bool m_bEndCheck1Answered = false;
    bool m_bEndCheck0Answered = false;
    bool m_bEndCheck2Answered = false;
    bool m_bSwitchCheckAnswered = false;
    bool m_bSwitchNoticeShown = false;
    std::shared_ptr<DataExportServer> m_objDataExport;
    QPointer<frmMessage> m_frmMsgForm;
    QPointer<frmLogin> m_frmLoginForm;
    QPointer<frmQCChoice> m_frmQCChoice;

    // These two outlive the window: the toolbar object of the next session keeps them.
    static inline qint32 m_lSavedHelpContext = 0;
    static inline bool m_bExportFailed = false;
};
