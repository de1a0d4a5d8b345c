/*
 * Builds the session's toolbar, which has eight buttons and its menus. The constructor lays both
 * out from the two tables below, and Form_Load puts in their texts and pictures. Each click leads
 * to a screen, the help dialog, log-off, a message box, the login box or the QC chooser. Those
 * dialogs are held in QPointer members, and the forms stay disabled until a ButtonPressed answer
 * enables them again and drops the dialog. cdlHelp's context follows the screen on view, and
 * ShowHelp puts it back after showing another topic. Handler failures go through ReportFailure,
 * which reports the error and then recovers.
 */
#include "core/frmToolBar.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/DataExport.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/SessionChecks.h"
#include "configuration/frmConfiguration.h"
#include "core/frmAbout.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/HelpFileSetting.h"
#include "dialogs/frmMessage.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Screen.h"
#include "qc/frmQCChoice.h"
#include "qc/frmQCLog.h"
#include "results/frmReviewResults.h"
#include "service/frmEventLog.h"
#include "session/HeldForm.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"
#include "status/frmTemperature.h"
#include "worklist/frmWorklistEntry.h"

namespace {

// One design row per button. The constructor looks a row up by the button's Index, so the order of
// the rows must match the Button enum, from Home at 0 to LogOff at 7.
struct ToolbarButton
{
    // With ButtonWidth 1890, the rows 50, 1960, 3870 and so on leave a gap of 20 between buttons.
    // Help ends at 11510 + 1890 = 13400, exactly where LogOff starts.
    double left;
    const char *tag;
    // This is a dialog-text id. GetStrings turns it into the caption, replacing the empty caption
    // that the constructor leaves.
    qint32 caption;
    // The picture is registered in ImgListToolbar under the button's tag. Form_Load later fetches
    // it by that tag, so tags must stay unique.
    const char *picture;
};

constexpr ToolbarButton Buttons[] = {
    {50, "Home", 257, "core/toolbar-home.png"},
    {1960, "Worklist", 616, "core/toolbar-worklist.png"},
    {3870, "Kits", 292, "core/toolbar-kits.png"},
    {5780, "LIS", 303, "core/toolbar-lis.png"},
    {7690, "Review", 463, "core/toolbar-review.png"},
    {9600, "QC", 429, "core/toolbar-qc.png"},
    {11510, "Help", 246, "core/toolbar-help.png"},
    {13400, "LogOff", 315, "core/toolbar-logoff.png"},
};
constexpr double ButtonWidth = 1890;
constexpr double ButtonHeight = 1215;
// The constructor stores this on the QC button. OpenQCChoice copies it into cdlHelp, so the Help
// button shows the QC topic while the chooser is up.
constexpr qint32 QCButtonHelpContext = 23;

// A pointer to a member lets a single loop reach every menu. The constructor uses the design
// caption, and GetStrings uses the text id.
struct MenuCaption
{
    Menu frmToolBar::*menu;
    const char *design;
    qint32 caption;
};

// In the order of the menu bar; the design captions stand until the load sets the texts.
constexpr MenuCaption MenuCaptions[] = {
    {&frmToolBar::mnuMode, "&Mode", 336},
    {&frmToolBar::mnuStandard, "&Standard", 525},
    {&frmToolBar::mnuKestrin, "&Kestrin", 578},
    {&frmToolBar::mnuTools, "&Tools", 577},
    {&frmToolBar::mnuUserInfo, "&User Information", 594},
    {&frmToolBar::mnuChangeUser, "C&hange User", 109},
    {&frmToolBar::mnuConfigurations, "&Configurations", 122},
    {&frmToolBar::mnuAdjustmentLog, "&View Adjustment Log", 610},
    {&frmToolBar::mnuQCLog, "&View QC Log", 1417},
    {&frmToolBar::mnuEjectUSB, "&Eject USB Drive", 1481},
    {&frmToolBar::mnuSystemStatus, "&System Status", 530},
    {&frmToolBar::mnuReagentStatus, "View &Reagent Status", 611},
    {&frmToolBar::mnuTemperature, "View &Temps/PMT Counts ", 613},
    {&frmToolBar::mnuErrorLog, "View &Session Event Log", 612},
    {&frmToolBar::mnuExport, "&Export Results", 229},
    {&frmToolBar::mnuMainLogOff, "&Log Off", 315},
    {&frmToolBar::mnuLogOff, "&Log Off", 315},
    {&frmToolBar::mnuHelpAbout, "&Help", 246},
    {&frmToolBar::mnuRunHelp, "Run &Help", 1391},
    {&frmToolBar::mnuAbout, "&About", 1392},
    {&frmToolBar::mnuMainHelp, "Help", 246},
    {&frmToolBar::mnuHelp, "HELP", 246},
};

// This text is shown when LIS is pressed while no form named frmLIS is loaded.
constexpr qint32 NoLISText = 1260;
constexpr qint32 UserInfoText = 593;
constexpr qint32 ChangeUserText = 407;

// A linear scan of Forms() by name. It returns false when no form has that name, including when
// the list is empty.
bool IsFormLoaded(const QString &sName)
{
    for (const Form *form : Forms()) {
        if (form->Name() == sName)
            return true;
    }
    return false;
}

} // namespace

// The submenus are built with their top menu as parent, and SScmdToolBar spans the indices
// HomeButton through LogOffButton.
frmToolBar::frmToolBar()
    : Form(QStringLiteral("frmToolBar")),
      SScmdToolBar(this, QStringLiteral("SScmdToolBar"), HomeButton, LogOffButton),
      ImgListToolbar(this, QStringLiteral("ImgListToolbar")),
      cdlHelp(this, QStringLiteral("cdlHelp")), mnuMode(this, QStringLiteral("mnuMode")),
      mnuStandard(&mnuMode, QStringLiteral("mnuStandard")),
      mnuKestrin(&mnuMode, QStringLiteral("mnuKestrin")),
      mnuTools(this, QStringLiteral("mnuTools")),
      mnuUserInfo(&mnuTools, QStringLiteral("mnuUserInfo")),
      mnuChangeUser(&mnuTools, QStringLiteral("mnuChangeUser")),
      mnuConfigurations(&mnuTools, QStringLiteral("mnuConfigurations")),
      mnuAdjustmentLog(&mnuTools, QStringLiteral("mnuAdjustmentLog")),
      mnuQCLog(&mnuTools, QStringLiteral("mnuQCLog")),
      mnuEjectUSB(&mnuTools, QStringLiteral("mnuEjectUSB")),
      mnuSystemStatus(this, QStringLiteral("mnuSystemStatus")),
      mnuReagentStatus(&mnuSystemStatus, QStringLiteral("mnuReagentStatus")),
      mnuTemperature(&mnuSystemStatus, QStringLiteral("mnuTemperature")),
      mnuErrorLog(&mnuSystemStatus, QStringLiteral("mnuErrorLog")),
      mnuExport(&mnuSystemStatus, QStringLiteral("mnuExport")),
      mnuMainLogOff(this, QStringLiteral("mnuMainLogOff")),
      mnuLogOff(&mnuMainLogOff, QStringLiteral("mnuLogOff")),
      mnuHelpAbout(this, QStringLiteral("mnuHelpAbout")),
      mnuRunHelp(&mnuHelpAbout, QStringLiteral("mnuRunHelp")),
      mnuAbout(&mnuHelpAbout, QStringLiteral("mnuAbout")),
      mnuMainHelp(this, QStringLiteral("mnuMainHelp")),
      mnuHelp(&mnuMainHelp, QStringLiteral("mnuHelp"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setBackColor(0xC0C0C0);
    Font().setName(QStringLiteral("Arial"));
    Font().setSize(12);
    Font().setBold(true);
    // Spans the full screen width. ToolbarHeight 1590 leaves room under the 1215-high buttons for
    // the menu bar.
    Move(0, 0, Screen::Width(), ToolbarHeight);

    for (SSCommand &button : SScmdToolBar) {
        // This assumes every Index falls within 0..7. An index outside Buttons would read past the
        // table.
        const ToolbarButton &design = Buttons[button.Index()];
        button.Move(design.left, 0, ButtonWidth, ButtonHeight);
        button.setTag(QString::fromLatin1(design.tag));
        button.setBevelWidth(RaisedBevel);
        button.Font().setName(QStringLiteral("Arial"));
        button.Font().setSize(11.25);
        button.Font().setBold(true);
        ImgListToolbar.Add(button.Tag(), QString::fromLatin1(design.picture));
    }
    SScmdToolBar[QCButton].setHelpContextID(QCButtonHelpContext);
    SScmdToolBar.Connect(&Control::Click, this, &frmToolBar::SScmdToolBar_Click);

    for (const MenuCaption &entry : MenuCaptions)
        (this->*entry.menu).setCaption(QString::fromLatin1(entry.design));
    // The Help top menu stays hidden, but its mnuHelp item is still connected below.
    mnuMainHelp.setVisible(false);

    connect(&mnuMode, &Menu::Click, this, &frmToolBar::mnuMode_Click);
    connect(&mnuStandard, &Menu::Click, this, &frmToolBar::mnuStandard_Click);
    connect(&mnuKestrin, &Menu::Click, this, &frmToolBar::mnuKestrin_Click);
    connect(&mnuUserInfo, &Menu::Click, this, &frmToolBar::mnuUserInfo_Click);
    connect(&mnuChangeUser, &Menu::Click, this, &frmToolBar::mnuChangeUser_Click);
    // Each lambda passes its handler's name, so that ReportFailure can name it in the error trail.
    connect(&mnuConfigurations, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmConfiguration>(),
                       QStringLiteral("mnuConfigurations_Click"));
    });
    connect(&mnuAdjustmentLog, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmAdjustmentLog>(),
                       QStringLiteral("mnuAdjustmentLog_Click"));
    });
    connect(&mnuQCLog, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmQCLog>(), QStringLiteral("mnuQCLog_Click"));
    });
    connect(&mnuEjectUSB, &Menu::Click, this, &frmToolBar::mnuEjectUSB_Click);
    connect(&mnuReagentStatus, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmReagents>(), QStringLiteral("mnuReagentStatus_Click"));
    });
    connect(&mnuTemperature, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmTemperature>(), QStringLiteral("mnuTemperature_Click"));
    });
    connect(&mnuErrorLog, &Menu::Click, this, [this] {
        ShowMenuScreen(DefaultInstance<frmEventLog>(), QStringLiteral("mnuErrorLog_Click"));
    });
    connect(&mnuExport, &Menu::Click, this, &frmToolBar::mnuExport_Click);
    connect(&mnuLogOff, &Menu::Click, this, &frmToolBar::mnuLogOff_Click);
    connect(&mnuRunHelp, &Menu::Click, this, &frmToolBar::mnuRunHelp_Click);
    connect(&mnuAbout, &Menu::Click, this, &frmToolBar::mnuAbout_Click);
    connect(&mnuHelp, &Menu::Click, this, &frmToolBar::mnuHelp_Click);
}

frmToolBar::~frmToolBar() = default;

// The question and every answered flag are cleared on each load, so a load after an unload starts
// with nothing asked.
void frmToolBar::Form_Load()
{
    try {
        m_question = Question::None;
        PrepareHelpDialog();
        m_objSessionEndCheck = New<SessionEndCheck>();
        m_bEndCheck1Answered = false;
        m_bEndCheck0Answered = false;
        m_bEndCheck2Answered = false;
        m_bSwitchCheckAnswered = false;
        m_bSwitchNoticeShown = false;
        // The toolbar is moved again here, so it follows the screen's size at the moment it loads.
        Move(0, 0, Screen::Width(), ToolbarHeight);
        for (SSCommand &button : SScmdToolBar)
            button.setPicture(ImgListToolbar.Picture(button.Tag()));
        GetStrings();
        CreateExportProgram();
        // The process ID is saved in the registry under Settings::DataExportProcessID as soon as
        // the program exists.
        New<Registry>()->Save(Settings::DataExportProcessID,
                              QString::number(m_objDataExport->ProcessID()));
        // The local copy keeps the program alive through ShowExport even if an event during the
        // call runs CloseExportProgram, which moves m_objDataExport out.
        const std::shared_ptr<DataExportServer> exportProgram = m_objDataExport;
        exportProgram->ShowExport(static_cast<qint32>(Height()), ExportBackColor(), g_objFormatter,
                                  g_objStringTable, true);
        // At load, Home is pressed.
        SScmdToolBar[HomeButton].setValue(true);
        SetFontCharset(*this);
        // The eject menu is disabled only when no removable drive is present at load. It is never
        // enabled again here.
        if (!RemovableDrivePresent())
            mnuEjectUSB.setEnabled(false);
    } catch (const ComError &error) {
        // Load failures are reported with a trail and are not rethrown.
        ReportError(error.number(),
                    ScreenTrail(error.source(), Name(), QStringLiteral("Form_Load")), QString());
    }
}

// Never cancels the unload. EndCheck recreates the check object if it is needed afterwards.
void frmToolBar::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    m_objSessionEndCheck.reset();
    CloseExportProgram();
}

// Failures are rethrown with this form and method added to the trail, so the caller reports them.
void frmToolBar::GetStrings()
{
    try {
        for (const MenuCaption &entry : MenuCaptions)
            (this->*entry.menu).setCaption(DialogText(entry.caption));
        for (SSCommand &button : SScmdToolBar)
            button.setCaption(DialogText(Buttons[button.Index()].caption));
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("GetStrings"));
    }
}

// A flat bevel marks the current screen, so pressing its button again does nothing. LIS is the
// exception: it always goes on, so the frmLIS check and the list refresh happen again. For
// example, with Home flat, pressing Home returns at once, while pressing Worklist shows the
// worklist and flattens its button.
void frmToolBar::SScmdToolBar_Click(qint16 Index)
{
    try {
        if (SScmdToolBar[Index].BevelWidth() == FlatBevel && Index != LISButton)
            return;
        const bool bLISLoaded = IsFormLoaded(QStringLiteral("frmLIS"));
        if (Index == LISButton && !bLISLoaded) {
            // With no question set, this notice's answer only enables the forms again.
            m_question = Question::None;
            Display_Message(DialogText(NoLISText), MsgButtons::OK, MsgIcon::Exclamation, QString(),
                            false, 0, MsgAnswer::OK);
            return;
        }
        // QC, Help and LogOff leave the marked button as it is. Only the screens shown by
        // ShowButtonScreen move the mark.
        switch (Index) {
        case QCButton:
            OpenQCChoice();
            break;
        case HelpButton:
            ShowHelpOfCurrentScreen();
            break;
        case LogOffButton:
            mnuLogOff_Click();
            break;
        default:
            ShowButtonScreen(Index);
            MarkCurrentButton(Index);
            break;
        }
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("SScmdToolBar_Click"));
    }
}

void frmToolBar::ShowButtonScreen(qint16 Index)
{
    switch (Index) {
    case HomeButton:
        DefaultInstance<frmHome>().Show();
        break;
    case WorklistButton: {
        DefaultInstance<frmWorklistEntry>().Show();
        // Refresh_Worklist is called after Show, on every press.
        DefaultInstance<frmWorklistEntry>().Refresh_Worklist();
        break;
    }
    case KitsButton:
        DefaultInstance<frmKits>().Show();
        break;
    case LISButton:
        // The flag is set before Show, so the shown LIS screen reloads its list.
        DefaultInstance<frmLIS>().bRefreshList = true;
        DefaultInstance<frmLIS>().Show();
        break;
    case ReviewButton:
        DefaultInstance<frmReviewResults>().Show();
        break;
    default:
        break;
    }
}

// Afterwards exactly the pressed button is flat, and every other button is raised.
void frmToolBar::MarkCurrentButton(qint16 Index)
{
    for (SSCommand &button : SScmdToolBar)
        button.setBevelWidth(button.Index() == Index ? FlatBevel : RaisedBevel);
}

void frmToolBar::Reset_Buttons()
{
    for (SSCommand &button : SScmdToolBar)
        button.setBevelWidth(RaisedBevel);
}

// One chooser at a time: pressed again while it is up, QC brings that chooser to the front, as
// the operator looking for it expects, rather than opening a second one whose first would stay
// up unheard. The topic the chooser's closing brings back stays the screen's.
void frmToolBar::OpenQCChoice()
{
    // The QPointer becomes null once the chooser is destroyed, and IsLoaded covers a chooser that
    // still exists but has been unloaded.
    if (m_frmQCChoice && m_frmQCChoice->IsLoaded()) {
        BringWindowToFront(*m_frmQCChoice);
    } else {
        auto *chooser = new frmQCChoice;
        HoldForm(m_frmQCChoice, chooser, this);
        connect(chooser, &frmQCChoice::ButtonPressed, this,
                &frmToolBar::m_frmQCChoice_ButtonPressed);
        chooser->Display(false);
        // The context is saved only when the chooser first opens. This keeps the screen's topic in
        // m_lSavedHelpContext rather than the QC topic set below.
        m_lSavedHelpContext = cdlHelp.HelpContext();
    }
    cdlHelp.setHelpContext(SScmdToolBar[QCButton].HelpContextID());
}

void frmToolBar::SetScreenHelpContext(qint32 lHelpContext)
{
    // m_lSavedHelpContext is static, so the value survives into the next toolbar object.
    cdlHelp.setHelpContext(lHelpContext);
    // A screen that came to the front while the chooser is up is the one its closing returns to.
    if (m_frmQCChoice)
        m_lSavedHelpContext = lHelpContext;
}

void frmToolBar::PrepareHelpDialog()
{
    cdlHelp.setHelpFile(New<Registry>()->Get(HelpFileSetting(g_nLanguage)));
    cdlHelp.setCloseCaption(DialogText(112));
}

void frmToolBar::ShowHelpOfFocus(qint32 lHelpContextID)
{
    try {
        // Outside a session (the start-up screen, control entry opened from it) the help file
        // is read now.
        if (!IsLoaded())
            PrepareHelpDialog();
        if (lHelpContextID != 0)
            ShowHelp(lHelpContextID);
        else
            ShowHelpOfCurrentScreen();
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("ShowHelpOfFocus"));
    }
}

void frmToolBar::ShowHelpOfCurrentScreen()
{
    // When the context is 0 (no topic), the file's contents are shown instead.
    cdlHelp.setHelpCommand(cdlHelp.HelpContext() != 0 ? cdlHelpContext : cdlHelpContents);
    cdlHelp.ShowHelp();
}

void frmToolBar::ShowMenuScreen(Form &screen, const QString &sHandler)
{
    try {
        screen.Show();
        // Menu screens have no toolbar button, so no button stays marked.
        Reset_Buttons();
    } catch (const ComError &error) {
        ReportFailure(error, sHandler);
    }
}

void frmToolBar::mnuMode_Click()
{
    const qint32 nMode = New<Session>()->Mode();
    // Exactly one item is enabled. In standard mode only Kestrin is enabled, and in any other mode
    // only Standard is.
    mnuStandard.setEnabled(nMode != Session::StandardMode);
    mnuKestrin.setEnabled(nMode == Session::StandardMode);
}

void frmToolBar::mnuUserInfo_Click()
{
    // User information opens the login box read-only, while change user opens it editable.
    ShowLoginBox(UserInfoText, true, QStringLiteral("mnuUserInfo_Click"));
}

void frmToolBar::mnuChangeUser_Click()
{
    ShowLoginBox(ChangeUserText, false, QStringLiteral("mnuChangeUser_Click"));
}

void frmToolBar::ShowLoginBox(qint32 lMessageText, bool bReadOnly, const QString &sHandler)
{
    try {
        // The forms stay disabled until the box answers. If opening the box fails,
        // RecoverAfterFailure enables them again.
        EnableForms(false);
        auto *box = new frmLogin;
        HoldForm(m_frmLoginForm, box, this);
        connect(box, &frmLogin::ButtonPressed, this, &frmToolBar::m_frmLoginForm_ButtonPressed);
        box->Display(DialogText(lMessageText), bReadOnly);
    } catch (const ComError &error) {
        ReportFailure(error, sHandler);
    }
}

void frmToolBar::m_frmLoginForm_ButtonPressed(qint32 &nButton)
{
    // Whichever button was pressed, the handler does the same thing.
    Q_UNUSED(nButton);
    try {
        EnableForms(true);
        DropForm(m_frmLoginForm, this);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_frmLoginForm_ButtonPressed"));
    }
}

void frmToolBar::mnuRunHelp_Click()
{
    try {
        // A topic of 0 makes ShowHelp show the help file's contents.
        ShowHelp(0);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuRunHelp_Click"));
    }
}

void frmToolBar::mnuAbout_Click()
{
    try {
        DefaultInstance<frmAbout>().Show();
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuAbout_Click"));
    }
}

void frmToolBar::mnuHelp_Click()
{
    try {
        ShowHelp(mnuHelp.HelpContextID());
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuHelp_Click"));
    }
}

void frmToolBar::ShowHelp(qint32 HelpID)
{
    try {
        // The context is kept and restored, so the Help button still shows the current screen's
        // topic. For example, with the screen on 23, ShowHelp(48) shows 48 and then leaves 23.
        const qint32 lKeptContext = cdlHelp.HelpContext();
        if (HelpID != 0) {
            cdlHelp.setHelpContext(HelpID);
            cdlHelp.setHelpCommand(cdlHelpContext);
        } else {
            cdlHelp.setHelpCommand(cdlHelpContents);
        }
        cdlHelp.ShowHelp();
        cdlHelp.setHelpContext(lKeptContext);
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("ShowHelp"));
    }
}

void frmToolBar::Display_Message(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                                 const QString &sTitle, bool bModal, qint32 lTimerInterval,
                                 qint32 nDefault_Response)
{
    try {
        // The forms stay disabled until the message's answer reaches m_frmMsgForm_ButtonPressed.
        EnableForms(false);
        auto *box = new frmMessage;
        HoldForm(m_frmMsgForm, box, this);
        connect(box, &frmMessage::ButtonPressed, this, &frmToolBar::m_frmMsgForm_ButtonPressed);
        box->Display(sMessage, nButtons, nIcon, sTitle, bModal, lTimerInterval, nDefault_Response);
    } catch (const ComError &error) {
        // No answer will come to enable the forms again.
        EnableForms(true);
        throw error.withTrail(Name(), QStringLiteral("Display_Message"));
    }
}

void frmToolBar::ReportFailure(const ComError &error, const QString &sHandler)
{
    // The trail names this class and the handler that failed, followed by the error's own source.
    ReportError(error.number(), ScreenTrail(error.source(), QStringLiteral("frmToolBar"), sHandler),
                QString());
    RecoverAfterFailure();
}

void frmToolBar::RecoverAfterFailure()
{
    try {
        EnableForms(true);
        // If the toolbar is still loaded, the session's screens are up and enabling the forms is
        // enough.
        if (DefaultInstance<frmToolBar>().IsLoaded())
            return;
        for (Form *form : Forms()) {
            if (form->Name() == QLatin1String("frmDummy"))
                form->Unload();
        }
        // Without a toolbar, the start-up screen is shown so that some screen is on view.
        DefaultInstance<frmStartup>().Show();
    } catch (const ComError &error) {
        ReportError(error.number(),
                    ScreenTrail(error.source(), QStringLiteral("frmToolBar"),
                                QStringLiteral("RecoverAfterFailure")),
                    QString());
    }
}

// The check object is recreated when Form_Unload has released it, so callers always get a valid
// object.
SessionEndCheck &frmToolBar::EndCheck()
{
    if (!m_objSessionEndCheck)
        m_objSessionEndCheck = New<SessionEndCheck>();
    return *m_objSessionEndCheck;
}
