/*
 * Builds the service-mode screen, loads its program lists, brings up its own error monitor and
 * instrument link, and switches between the three program groups. The constructor places the
 * controls and wires each click. Form_Load then runs its set-up steps in a fixed order and ends by
 * choosing the common group. SubscribeHandler records the channel and one cookie per link event,
 * and EndSubscriptions undoes just those, whether called from Close or from the destructor. Close
 * walks its steps through EveryStep, so one failing step does not stop the rest.
 */
#include "service/frmDiagnostics.h"

#include "components/ComponentRegistry.h"
#include "components/DiagnosticsMessageHandler.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "service/ServiceFiles.h"
#include "service/ServiceLists.h"
#include "service/frmPassword.h"
#include "session/ErrorReporting.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ServiceModeShell.h"
#include "session/SessionObjects.h"

#include <functional>

namespace {

// The user name under which the service mode's error monitor is set up.
const QString DiagnosticsUser = QStringLiteral("DIAG");
// The transfer mode given to the file transfer at link set-up and again before the standard
// message file is sent back.
constexpr qint32 DownloadMode = 0;

// Runs each step of Close whatever the one before did, reporting a failure as it comes, so
// that the service mode always ends and the start-up screen always comes back.
void EveryStep(const std::function<void(const ComError &)> &report,
               std::initializer_list<std::function<void()>> steps)
{
    // Steps run in list order; only ComError is caught, so any other exception leaves this loop
    // and skips the steps after it.
    for (const std::function<void()> &step : steps) {
        try {
            step();
        } catch (const ComError &error) {
            report(error);
        }
    }
}

} // namespace

frmDiagnostics::frmDiagnostics()
    : Form(QStringLiteral("frmDiagnostics")), fraOptions(this, QStringLiteral("fraOptions")),
      SSpnlTypeOption(&fraOptions, QStringLiteral("SSpnlTypeOption"), 0, 2),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      imgListDiagnostics(this, QStringLiteral("imgListDiagnostics")),
      fraDisplay(this, QStringLiteral("fraDisplay"), 0, 2),
      lblCommonMain(&fraDisplay[0], QStringLiteral("lblCommonMain")),
      lblDiagnosticsMain(&fraDisplay[1], QStringLiteral("lblDiagnosticsMain")),
      lblSysConfigMain(&fraDisplay[2], QStringLiteral("lblSysConfigMain")),
      fraCommonDescription(&fraDisplay[0], QStringLiteral("fraCommonDescription")),
      FraDiagDescription(&fraDisplay[1], QStringLiteral("FraDiagDescription")),
      fraSysConfigDescription(&fraDisplay[2], QStringLiteral("fraSysConfigDescription")),
      lblCommonDescription(&fraCommonDescription, QStringLiteral("lblCommonDescription")),
      lblDiagnosticsDescription(&FraDiagDescription, QStringLiteral("lblDiagnosticsDescription")),
      lblSysConfigDescription(&fraSysConfigDescription, QStringLiteral("lblSysConfigDescription")),
      SSpnlCommonPrograms(&fraDisplay[0], QStringLiteral("SSpnlCommonPrograms"), 0, 6),
      SSpnlDiagPrograms(&fraDisplay[1], QStringLiteral("SSpnlDiagPrograms"), 0, 0),
      SSpnlSysConfigPrograms(&fraDisplay[2], QStringLiteral("SSpnlSysConfigPrograms"), 0, 0),
      SScmdRunCommon(&fraDisplay[0], QStringLiteral("SScmdRunCommon")),
      SScmdRunDiagnostics(&fraDisplay[1], QStringLiteral("SScmdRunDiagnostics")),
      SScmdRunSysConfig(&fraDisplay[2], QStringLiteral("SScmdRunSysConfig")),
      SSCommandView(&fraDisplay[0], QStringLiteral("SSCommandView"), 0, 0),
      SScmdPreviousPage(&fraDisplay[1], QStringLiteral("SScmdPreviousPage"), 1, 1),
      SScmdNextPage(&fraDisplay[1], QStringLiteral("SScmdNextPage"), 1, 1),
      lblPage(&fraDisplay[1], QStringLiteral("lblPage"), 1, 1)
{
    // SSCommandView starts with index 0 in the common frame and gains 1 and 2 here, so
    // GroupControls can pick SSCommandView[group]. The page controls start at index 1, so the
    // common group has none.
    SSCommandView.Add(&fraDisplay[1], 1);
    SSCommandView.Add(&fraDisplay[2], 2);
    SScmdPreviousPage.Add(&fraDisplay[2], 2);
    SScmdNextPage.Add(&fraDisplay[2], 2);
    lblPage.Add(&fraDisplay[2], 2);
    LayOutControls();

    // Control arrays connect through their own Connect so the handler receives the member's Index;
    // single buttons use a plain connect.
    SSpnlTypeOption.Connect(&Control::Click, this, &frmDiagnostics::SSpnlTypeOption_Click);
    SSpnlCommonPrograms.Connect(&Control::Click, this, &frmDiagnostics::SSpnlCommonPrograms_Click);
    SSpnlDiagPrograms.Connect(&Control::Click, this, &frmDiagnostics::SSpnlDiagPrograms_Click);
    SSpnlSysConfigPrograms.Connect(&Control::Click, this,
                                   &frmDiagnostics::SSpnlSysConfigPrograms_Click);
    SSCommandView.Connect(&Control::Click, this, &frmDiagnostics::SSCommandView_Click);
    SScmdPreviousPage.Connect(&Control::Click, this, &frmDiagnostics::SScmdPreviousPage_Click);
    SScmdNextPage.Connect(&Control::Click, this, &frmDiagnostics::SScmdNextPage_Click);
    connect(&SScmdClose, &Control::Click, this, &frmDiagnostics::SScmdClose_Click);
    connect(&SScmdRunCommon, &Control::Click, this, &frmDiagnostics::SScmdRunCommon_Click);
    connect(&SScmdRunDiagnostics, &Control::Click, this,
            &frmDiagnostics::SScmdRunDiagnostics_Click);
    connect(&SScmdRunSysConfig, &Control::Click, this, &frmDiagnostics::SScmdRunSysConfig_Click);
}

frmDiagnostics::~frmDiagnostics()
{
    // A screen unloaded with the others (a fatal end) leaves no subscriber behind.
    try {
        EndSubscriptions();
    } catch (const ComError &) {
        // The channel is going with the session; nothing is left to end.
    }
}

frmDiagnostics::Group frmDiagnostics::GroupControls(qint16 nGroup)
{
    // Any value other than the common and diagnostics groups falls to the system-configuration
    // controls; 5, for example, yields fraDisplay[2] and its panels.
    switch (nGroup) {
    case MessageFileState::CommonGroup:
        return {fraDisplay[0], lblCommonDescription, SSpnlCommonPrograms, SScmdRunCommon,
                SSCommandView[0]};
    case MessageFileState::DiagnosticsGroup:
        return {fraDisplay[1], lblDiagnosticsDescription, SSpnlDiagPrograms, SScmdRunDiagnostics,
                SSCommandView[1]};
    default:
        return {fraDisplay[2], lblSysConfigDescription, SSpnlSysConfigPrograms, SScmdRunSysConfig,
                SSCommandView[2]};
    }
}

void frmDiagnostics::Report(const ComError &error) const
{
    ReportError(error.number(), Name() + QStringLiteral(" | ") + error.source(), QString());
}

void frmDiagnostics::Form_Load()
{
    try {
        // The steps rely on one another: the link must exist before the handler subscribes. A
        // failing step skips every step after it, leaving the screen loaded but only partly set
        // up.
        Move(0, 0, Screen::Width(), Screen::Height());
        LoadPictures();
        LoadLists();
        SetUpLink();
        SessionStringTable();
        LoadCaptions();
        ApplyModeColors();
        // ShowProgramPanels runs here for the system-configuration and diagnostics groups only.
        ShowProgramPanels(MessageFileState::SysConfigGroup);
        ShowProgramPanels(MessageFileState::DiagnosticsGroup);
        SubscribeHandler();
        // With diagnostics set as the current group, the click for the common group passes the
        // same-group check. As common is not system configuration, no access code is asked.
        m_nProgramGroup = MessageFileState::DiagnosticsGroup;
        SSpnlTypeOption_Click(MessageFileState::CommonGroup);
        SetFontCharset(*this);
    } catch (const ComError &error) {
        Report(error);
    }
}

void frmDiagnostics::LoadLists()
{
    // Each list's path comes from the registry; the two description lists are read as
    // comma-delimited fields and the view list as text split by ViewLines.
    const auto registry = New<Registry>();
    const QString comma = QStringLiteral(",");
    m_vHexPrograms = ImportDelimitedFile(registry->Get(Settings::HexDat), comma);
    m_vCfgPrograms = ImportDelimitedFile(registry->Get(Settings::CfgDat), comma);
    m_sViewPrograms =
        ServiceLists::ViewLines(ReadTextFile(registry->Get(Settings::ViewDiagnosticsTxt)));
}

// The error path under the service user, then the instrument link. The system object is made
// only for the error monitor's language and for the settings' word on whether the instrument
// is simulated; the service mode then runs without one.
void frmDiagnostics::SetUpLink()
{
    ServiceModeShell &shell = SessionServiceShell();
    g_objSystem = New<InstrumentSystem>();
    shell.SetupErrorMonitor(DiagnosticsUser);
    const std::shared_ptr<SystemSettings> settings = g_objSystem->Settings();
    // With no settings, the instrument counts as not simulated.
    const bool simulated = settings && settings->SimulationMode;
    g_objSystem->Stop();
    g_objSystem.reset();
    shell.SetupIPComponent(simulated);
    // SetupIPComponent is expected to leave a file transfer object; without one, ObjectNotSet is
    // raised and Form_Load reports it.
    if (!g_objFileTransfer)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("the file transfer"));
    g_objFileTransfer->SetTransferMode(DownloadMode);
}

void frmDiagnostics::SubscribeHandler()
{
    m_objDiagHandler = New<DiagnosticsMessageHandler>();
    m_objDiagHandler->SetController(g_objController);
    if (!g_objLinkChannel)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("the link channel"));
    // The channel is kept in the member so that EndSubscriptions ends these subscriptions on this
    // same channel, even if the global link channel later changes.
    m_objHandlerChannel = g_objLinkChannel;
    EventChannel &channel = *m_objHandlerChannel;
    // EndSubscriptions treats a zero cookie as never made. If a Subscribe throws, the cookies set
    // before it are still ended later.
    m_lCookie1 = channel.Subscribe(LinkEvent::ServiceText, m_objDiagHandler.get());
    m_lCookie4 = channel.Subscribe(LinkEvent::ServiceProgramDone, m_objDiagHandler.get());
    m_lCookie3 = channel.Subscribe(LinkEvent::ServiceProgramStopped, m_objDiagHandler.get());
    m_lCookie2 = channel.Subscribe(LinkEvent::ServiceProgramStarted, m_objDiagHandler.get());
    m_lCookie7 = channel.Subscribe(LinkEvent::InstrumentFault, m_objDiagHandler.get());
}

// Ends only the subscriptions that were made, on the channel they were made on: a load that
// stopped before the link existed made none.
void frmDiagnostics::EndSubscriptions()
{
    // Taking the channel out first makes a second call, such as the destructor's after Close,
    // return at once.
    const std::shared_ptr<EventChannel> channel = std::exchange(m_objHandlerChannel, nullptr);
    if (!channel)
        return;
    const std::pair<qint32, qint32 *> subscriptions[] = {
        {LinkEvent::ServiceProgramStopped, &m_lCookie3},
        {LinkEvent::ServiceText, &m_lCookie1},
        {LinkEvent::ServiceProgramDone, &m_lCookie4},
        {LinkEvent::ServiceProgramStarted, &m_lCookie2},
        {LinkEvent::InstrumentFault, &m_lCookie7}};
    for (const auto &[lEventID, cookie] : subscriptions) {
        // The cookie is zeroed while the argument is built, before Unsubscribe runs.
        if (*cookie != 0)
            channel->Unsubscribe(lEventID, std::exchange(*cookie, 0));
    }
}

void frmDiagnostics::SSpnlTypeOption_Click(qint16 Index)
{
    try {
        // Choosing the group already on view does nothing, so the access code is not asked again.
        if (Index == m_nProgramGroup)
            return;
        // If AskMakerAccessCode returns false, the current group stays on view.
        if (Index == MessageFileState::SysConfigGroup && !AskMakerAccessCode())
            return;
        // Each group's frame and choice panel is visited: only the chosen frame is moved into
        // place and shown, the others are hidden, and ShowChosen marks just the chosen panel.
        // GroupChosen gets the old group before m_nProgramGroup is overwritten.
        for (qint16 group = 0; group <= 2; ++group) {
            Frame &frame = fraDisplay[group];
            SSPanel &choice = SSpnlTypeOption[group];
            if (group == Index) {
                frame.Move(240, 120, 14715, 9615);
                frame.setVisible(true);
                m_state.GroupChosen(m_nProgramGroup, Index);
                m_nProgramGroup = Index;
                ResetProgramPanels(group);
            } else {
                frame.setVisible(false);
            }
            choice.ShowChosen(group == Index);
        }
    } catch (const ComError &error) {
        Report(error);
    }
}

void frmDiagnostics::SScmdClose_Click()
{
    const auto report = [this](const ComError &error) {
        Report(error);
    };
    // The message file goes back while the link and subscriptions still exist. The handler is
    // released only after its subscriptions end, forms unload before the service session ends, and
    // the start-up screen comes last.
    EveryStep(report, {
                          [this] { RestoreStandardMessageFile(); },
                          [this] { EndSubscriptions(); },
                          [this] { m_objDiagHandler.reset(); },
                          &UnloadAllForms,
                          [] { SessionServiceShell().EndServiceSession(); },
                          [this] { m_state.Reset(); },
                          [] { SessionServiceShell().ShowStartupScreen(); },
                      });
}

// After a system-configuration run the instrument holds the service message file: the
// standard one goes back before the service mode ends.
void frmDiagnostics::RestoreStandardMessageFile()
{
    // SetTransferMode is only tried when the state asks for a restore and a file transfer exists;
    // a false result from it also skips the restore.
    if (!m_state.CloseRestores(m_nProgramGroup) || !g_objFileTransfer ||
        !g_objFileTransfer->SetTransferMode(DownloadMode))
        return;
    // The system-configuration frame, Close and the group choices are turned off here and not
    // turned back on in this method.
    fraDisplay[MessageFileState::SysConfigGroup].setEnabled(false);
    SScmdClose.setEnabled(false);
    for (SSPanel &choice : SSpnlTypeOption)
        choice.setEnabled(false);
    if (g_objPort)
        g_objPort->SetSettingB(0);
    SessionServiceShell().TransferFile(
        ServiceFiles::MatchedFileIn(Settings::MesDir, Settings::MessFile));
}
