/*
 * Builds and runs the startup screen: a row of seven command buttons laid out from the Buttons
 * table by each button's index, over a full-screen stretched picture. SScmdMain_Click sends each
 * index to its own action. A log-in box is opened modeless and held in m_frmLoginForm, and
 * m_frmLoginForm_ButtonPressed later reads the run mode and the control-entry flag set before
 * AskForLogin. Message boxes are held in m_frmMsgForm: the modal ones return their answer
 * directly, the non-modal one answers through m_frmMsgForm_ButtonPressed. Errors are caught per
 * handler and shown through DisplayError.
 */
#include "core/frmStartup.h"

#include "components/BackupAgent.h"
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/SessionChecks.h"
#include "configuration/frmConfiguration.h"
#include "core/OtherPrograms.h"
#include "core/frmLogin.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PrintoutPlace.h"
#include "dialogs/frmMessage.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/PicturePreload.h"
#include "platform/controls/Screen.h"
#include "qc/frmControlEntry.h"
#include "qc/frmQCChoice.h"
#include "results/frmReviewResults.h"
#include "service/frmDiagnostics.h"
#include "service/frmEventLog.h"
#include "session/HeldForm.h"
#include "status/frmReagents.h"
#include "status/frmTemperature.h"
#include "worklist/frmWorklistDisplay.h"
#include "worklist/frmWorklistEntry.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// One row per SScmdMain button, looked up by the button's Index. tag becomes the button's key for
// its picture in ImgListMain, and caption is a DialogText number.
struct MainButton
{
    double left;
    double width;
    const char *tag;
    qint32 caption;
    const char *picture;
};

// Row i belongs to SScmdMain[i], so the row order must follow the Command enum (RunStandard = 0
// through ShutDownProgram = 6).
constexpr MainButton Buttons[] = {
    {120, 2535, "RUN TESSARYN", 469, "core/startup-run-tessaryn.png"},
    {2633, 2535, "RUN KESTRIN", 470, "core/startup-run-kestrin.png"},
    {5153, 2535, "EVENT VIEWER", 225, "core/startup-event-viewer.png"},
    {7673, 2535, "QC", 429, "core/startup-qc.png"},
    {10193, 2535, "DIAGNOSTICS", 1201, "core/startup-diagnostics.png"},
    {10860, 2175, "TUTORIAL", 579, "core/startup-tutorial.png"},
    {12720, 2535, "SHUTDOWN", 510, "core/startup-shutdown.png"},
};
// Every button shares this top and height; only left and width come from the table.
constexpr double ButtonTop = 120;
constexpr double ButtonHeight = 1455;

const QString StartupPictureTag = QStringLiteral("STARTUP SCREEN");
const QString StartupPicture =
    QStringLiteral(TESSARYN_RESOURCE_DIR "/pictures/core/homescreen.png");

constexpr qint32 VersionText = 1390;
constexpr qint32 LoginText = 407;
constexpr qint32 DiagnosticsTitleText = 185;
constexpr qint32 DiagnosticsListsText = 1268;
constexpr qint32 ViewListText = 1457;
constexpr qint32 TutorialText = 556;
constexpr qint32 TutorialTitleText = 580;
constexpr qint32 ShutDownText = 562;
constexpr qint32 ShutDownTitleText = 511;
constexpr qint32 PendingWorkText = 1482;
constexpr qint32 ErrorTitleText = 216;

// Passed as the timer interval of the notices and of the shut-down question.
constexpr qint32 NoticeTimeOut = 5000;

// CheckPending and Perform both get this kind, so the work the question asks about is the work
// that is done.
constexpr qint32 StartCheckKind = 1;

// False for a missing path, a directory or a zero-byte file; only a regular file of at least one
// byte passes.
bool IsNonEmptyFile(const QString &sPath)
{
    const QFileInfo file(sPath);
    return file.isFile() && file.size() != 0;
}

// The service mode is loaded: from the Diagnostics press, through the load, until its Close.
bool ServiceModeLoaded()
{
    // Any loaded form of type frmDiagnostics counts, whether it is shown or not.
    const QList<Form *> forms = Forms();
    return std::any_of(forms.cbegin(), forms.cend(), [](const Form *form) {
        return qobject_cast<const frmDiagnostics *>(form) != nullptr;
    });
}

} // namespace

frmStartup::frmStartup()
    : Form(QStringLiteral("frmStartup")), imgStartup(this, QStringLiteral("imgStartup")),
      ImgListMain(this, QStringLiteral("ImgListMain")),
      SScmdMain(this, QStringLiteral("SScmdMain"), RunStandard, ShutDownProgram),
      lblVersion(this, QStringLiteral("lblVersion")),
      SSpnlBackup(this, QStringLiteral("SSpnlBackup")),
      lblBackup(&SSpnlBackup, QStringLiteral("lblBackup")),
      SSpnlBackupProgress(&SSpnlBackup, QStringLiteral("SSpnlBackupProgress"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setBackColor(0xBDF2ED);

    imgStartup.setStretch(true);
    imgStartup.setTag(StartupPictureTag);
    // The tag set here is the key used in Form_Load to fetch the button's picture back from
    // ImgListMain.
    for (SSCommand &button : SScmdMain) {
        const MainButton &design = Buttons[button.Index()];
        button.Move(design.left, ButtonTop, design.width, ButtonHeight);
        button.setTag(QString::fromLatin1(design.tag));
        button.Font().setBold(true);
        ImgListMain.Add(button.Tag(), QString::fromLatin1(design.picture));
    }
    // The startup picture sits in the same list under its own tag, apart from the button tags.
    ImgListMain.Add(StartupPictureTag, StartupPicture);
    SScmdMain[Tutorial].setVisible(false);
    // A single handler serves all seven buttons and tells them apart by Index.
    SScmdMain.Connect(&Control::Click, this, &frmStartup::SScmdMain_Click);

    lblVersion.Move(9240, 10440, 5175, 855);
    lblVersion.setAlignment(vbRightJustify);
    lblVersion.setBackStyle(vbTransparent);
    lblVersion.Font().setName(QStringLiteral("Arial"));
    lblVersion.Font().setSize(26.25);
    lblVersion.Font().setBold(true);

    SSpnlBackup.Move(3420, 4680, 8760, 2175);
    SSpnlBackup.setVisible(false);
    lblBackup.Move(840, 480);
    lblBackup.setAutoSize(true);
    lblBackup.setBackStyle(vbTransparent);
    lblBackup.setForeColor(vbButtonText);
    lblBackup.Font().setName(QStringLiteral("Arial"));
    lblBackup.Font().setSize(14.25);
    lblBackup.Font().setBold(true);
    SSpnlBackupProgress.Move(840, 1080, 5895, 495);
    SSpnlBackupProgress.setFloodType(ssFloodLeftToRight);
    SSpnlBackupProgress.setFloodShowPct(true);
}

frmStartup::~frmStartup() = default;

void frmStartup::ReadPictureAhead()
{
    PreloadPicture(StartupPicture);
}

void frmStartup::Form_Load()
{
    try {
        // The form and its picture both take the full screen size; imgStartup stretches the
        // picture to fit.
        Move(0, 0, Screen::Width(), Screen::Height());
        imgStartup.Move(0, 0, Screen::Width(), Screen::Height());
        // Pictures are looked up by tag here, after the constructor filled ImgListMain.
        for (SSCommand &button : SScmdMain)
            button.setPicture(ImgListMain.Picture(button.Tag()));
        imgStartup.setPicture(LoadPicture(StartupPicture));
        // A failure in GetStrings arrives here with its trail added, is shown, and the screen
        // unloads.
        GetStrings();
        SetFontCharset(*this);
    } catch (const ComError &error) {
        DisplayError(error.number(), error.description());
        Unload();
    }
}

// Whenever the screen comes to the front (at the program's start, after a log-off, after the
// log-in box or a question closed), the same button has the keyboard: Enter or Space starts a
// standard session, whatever was pressed or had the keyboard before.
void frmStartup::Form_Activate()
{
    try {
        FocusRunButton();
    } catch (const ComError &error) {
        DisplayError(error.number(), error.description());
    }
}

void frmStartup::FocusRunButton()
{
    SSCommand &run = SScmdMain[RunStandard];
    // Focus is given only when both the form and the button are visible and enabled. While
    // AskForLogin has disabled the screen, for example, nothing takes the keyboard.
    if (Visible() && Enabled() && run.Visible() && run.Enabled())
        run.SetFocus();
}

void frmStartup::GetStrings()
{
    try {
        for (SSCommand &button : SScmdMain)
            button.setCaption(DialogText(Buttons[button.Index()].caption));
        // The caption is the version text, one space, then g_sSoftwareVersion.
        lblVersion.setCaption(DialogText(VersionText) + QLatin1Char(' ') + g_sSoftwareVersion);
    } catch (const ComError &error) {
        // Adds this form's name and the method to the error's trail for the catch in Form_Load.
        throw error.withTrail(Name(), QStringLiteral("GetStrings"));
    }
}

void frmStartup::SScmdMain_Click(qint16 Index)
{
    // One mode on the desktop at a time: beside the service mode nothing here starts another.
    if (ServiceModeLoaded())
        return;
    try {
        switch (Index) {
        case RunStandard:
        case RunKestrin:
            // RunStandard stores 1 and RunKestrin stores 2; m_frmLoginForm_ButtonPressed later
            // passes this value to RunTessaryn.
            m_nRunMode = Index == RunStandard ? 1 : 2;
            // Cleared so that a log-in started by a run button opens a session and not the control
            // entry screen.
            m_bLoginForControlEntry = false;
            AskForLogin();
            break;
        case EventViewer:
            if (!OtherPrograms::StartEventViewer())
                ShowNotice(OtherPrograms::NoProgramText(Settings::PathToEventViewerExe),
                           ErrorTitleText);
            break;
        case QualityControl:
            OpenQualityControl();
            break;
        case Diagnostics:
            OpenDiagnostics();
            break;
        case Tutorial:
            ShowNotice(DialogText(TutorialText), TutorialTitleText);
            break;
        case ShutDownProgram:
            AskShutDown();
            break;
        default:
            break;
        }
    } catch (const ComError &error) {
        DisplayError(error.number(), error.description());
        // An action that disabled the screen before failing, such as AskForLogin or
        // OpenDiagnostics, would otherwise leave it disabled.
        setEnabled(true);
    }
}

void frmStartup::AskForLogin()
{
    // The screen stays disabled until m_frmLoginForm_ButtonPressed enables it, whatever the
    // answer.
    setEnabled(false);
    auto *box = new frmLogin;
    // The box is kept in m_frmLoginForm until DropForm in the answer handler.
    HoldForm(m_frmLoginForm, box, this);
    connect(box, &frmLogin::ButtonPressed, this, &frmStartup::m_frmLoginForm_ButtonPressed);
    box->Display(DialogText(LoginText), false);
}

void frmStartup::OpenQualityControl()
{
    auto *chooser = new frmQCChoice;
    m_frmQCChoice = chooser;
    // Display(true) returns the choice, and the chooser is released before the choice is acted on.
    const qint32 nChoice = chooser->Display(true);
    ReleaseForm(m_frmQCChoice);
    switch (nChoice) {
    case frmQCChoice::ControlEntry:
        // The control data is stored without a session: only an operator may change it.
        m_bLoginForControlEntry = true;
        AskForLogin();
        break;
    case frmQCChoice::Graphs:
        if (!OtherPrograms::StartOrActivateQCGraphs())
            ShowNotice(OtherPrograms::NoProgramText(Settings::PathToQCExe), ErrorTitleText);
        break;
    default:
        break;
    }
}

void frmStartup::OpenControlEntry()
{
    // The flags are set before Show so the screen sees them when it shows.
    frmControlEntry &entry = DefaultInstance<frmControlEntry>();
    entry.m_bFromStartupScreen = true;
    entry.m_bPreventControlDataRefresh = false;
    entry.Show();
}

void frmStartup::OpenDiagnostics()
{
    const auto registry = New<Registry>();
    // The two lists are checked before the view list, and a failed check returns before the screen
    // is disabled.
    if (!IsNonEmptyFile(registry->Get(Settings::HexDat)) ||
        !IsNonEmptyFile(registry->Get(Settings::CfgDat))) {
        ShowNotice(DialogText(DiagnosticsListsText), DiagnosticsTitleText);
        return;
    }
    if (!IsNonEmptyFile(registry->Get(Settings::ViewDiagnosticsTxt))) {
        ShowNotice(DialogText(ViewListText), DiagnosticsTitleText);
        return;
    }
    // The service mode's load takes a while and handles events meanwhile: this screen takes no
    // command from now on. Once the service screen is on view this screen leaves the desktop, so
    // that no window list or activation brings it over that screen; the service mode's Close
    // unloads it and shows a new one.
    setEnabled(false);
    frmDiagnostics &diagnostics = DefaultInstance<frmDiagnostics>();
    diagnostics.Show();
    diagnostics.ZOrder(0);
    // If Show left the service screen hidden, this screen is enabled again so it does not stay
    // unusable.
    if (diagnostics.Visible())
        Hide();
    else
        setEnabled(true);
}

void frmStartup::AskShutDown()
{
    // Only an explicit Yes ends the program; No, or the No default when the timer ends the box,
    // returns.
    if (ShowModalMessage(ShutDownText, ShutDownTitleText, MsgButtons::YesNo, MsgIcon::Question,
                         NoticeTimeOut, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    EndProgram();
}

void frmStartup::EndProgram()
{
    OtherPrograms::TerminateQCGraphs();
    g_objStringTable.reset();
    g_objFormatter.reset();
    // With no form left the program ends.
    UnloadAllForms();
}

void frmStartup::m_frmLoginForm_ButtonPressed(qint32 &nButton)
{
    try {
        // Enabled first, so that a Cancel or an error below still leaves the screen usable.
        setEnabled(true);
        if (nButton == frmLogin::OKButton) {
            if (m_bLoginForControlEntry) {
                OpenControlEntry();
            } else if (RunTessaryn(m_nRunMode, false)) {
                DefaultInstance<frmToolBar>().Show();
                LoadMainScreens();
                // Hidden only after the toolbar and the session screens have loaded.
                Hide();
            }
        }
    } catch (const ComError &error) {
        DisplayError(error.number(), error.description());
    }
    // The box is dropped on every path, including after an error.
    DropForm(m_frmLoginForm, this);
}

void frmStartup::LoadMainScreens()
{
    try {
        // The pending check runs after all ten screens have loaded. Its question is non-modal, and
        // the answer arrives in m_frmMsgForm_ButtonPressed.
        const auto startCheck = New<SessionStartCheck>();
        DefaultInstance<frmReviewResults>().Load();
        DefaultInstance<frmAdjustmentLog>().Load();
        DefaultInstance<frmConfiguration>().Load();
        DefaultInstance<frmControlEntry>().Load();
        DefaultInstance<frmEventLog>().Load();
        DefaultInstance<frmKits>().Load();
        DefaultInstance<frmReagents>().Load();
        DefaultInstance<frmTemperature>().Load();
        DefaultInstance<frmWorklistDisplay>().Load();
        DefaultInstance<frmWorklistEntry>().Load();
        if (startCheck->CheckPending(StartCheckKind))
            DisplayMessage(DialogText(PendingWorkText), MsgButtons::YesNo, MsgIcon::Question, false,
                           0, MsgAnswer::No);
    } catch (const ComError &error) {
        // Appends "|" and this form's name to the source and rethrows to the catch in
        // m_frmLoginForm_ButtonPressed.
        throw error.withSource(error.source() + QStringLiteral("|") + Name());
    }
}

void frmStartup::DisplayMessage(const QString &sMessage, qint32 nButtons, qint32 nIcon, bool bModal,
                                qint32 lTimerInterval, qint32 nDefault_Response)
{
    try {
        // Forms stay disabled until m_frmMsgForm_ButtonPressed calls EnableForms(true).
        EnableForms(false);
        auto *box = new frmMessage;
        HoldForm(m_frmMsgForm, box, this);
        connect(box, &frmMessage::ButtonPressed, this, &frmStartup::m_frmMsgForm_ButtonPressed);
        box->Display(sMessage, nButtons, nIcon, QString(), bModal, lTimerInterval,
                     nDefault_Response);
    } catch (const ComError &) {
        // No answer will come to enable the forms again.
        EnableForms(true);
    }
}

qint32 frmStartup::ShowModalMessage(qint32 lText, qint32 lTitle, qint32 nButtons, qint32 nIcon,
                                    qint32 lTimerInterval, qint32 nDefault_Response)
{
    // Turns the text number into its text and calls the string overload.
    return ShowModalMessage(DialogText(lText), lTitle, nButtons, nIcon, lTimerInterval,
                            nDefault_Response);
}

qint32 frmStartup::ShowModalMessage(const QString &sText, qint32 lTitle, qint32 nButtons,
                                    qint32 nIcon, qint32 lTimerInterval, qint32 nDefault_Response)
{
    auto *box = new frmMessage;
    HoldForm(m_frmMsgForm, box, this);
    connect(box, &frmMessage::ButtonPressed, this, &frmStartup::m_frmMsgForm_ButtonPressed);
    // The box is modal, so Display returns the answer, and the box is dropped right after.
    const qint32 nAnswer = box->Display(sText, nButtons, nIcon, DialogText(lTitle), true,
                                        lTimerInterval, nDefault_Response);
    DropForm(m_frmMsgForm, this);
    return nAnswer;
}

void frmStartup::ShowNotice(const QString &sText, qint32 lTitle)
{
    // A notice has only an OK button, the information icon, the notice timer and OK as its
    // default.
    ShowModalMessage(sText, lTitle, MsgButtons::OK, MsgIcon::Information, NoticeTimeOut,
                     MsgAnswer::OK);
}

void frmStartup::m_frmMsgForm_ButtonPressed(qint32 &nButton)
{
    try {
        const auto startCheck = New<SessionStartCheck>();
        if (nButton == MsgAnswer::Yes)
            ShowPrintoutPlace(startCheck->Perform(StartCheckKind));
    } catch (const ComError &) {
        // This screen reports nothing: the pending work stays for the operator to do, and the
        // forms must not stay disabled.
    }
    // Reached for every answer and after a failure, so the forms disabled by DisplayMessage come
    // back.
    EnableForms(true);
}

// A failure of the message box passes to the handler that wanted to show the error.
void frmStartup::DisplayError(qint32 lNumber, const QString &sDescription)
{
    // No ButtonPressed connection is made here, so closing the error box runs no pending-work
    // check and does not call EnableForms.
    auto *box = new frmMessage;
    HoldForm(m_frmMsgForm, box, this);
    // The text is the number, a colon, two spaces and the description, e.g. "12:  text".
    box->Display(QStringLiteral("%1:  %2").arg(lNumber).arg(sDescription), MsgButtons::OK,
                 MsgIcon::Exclamation, DialogText(ErrorTitleText), true, 0, MsgAnswer::OK);
    DropForm(m_frmMsgForm, this);
}
