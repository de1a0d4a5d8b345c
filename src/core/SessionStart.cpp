/*
 * Starts a session in a mode. RunTessaryn sets the mode. StartSession then builds the instrument
 * system, formatter, error monitor and link, and checks for the file download. Without one it asks
 * the operator, who may go on with the stored recovery mark. It then sets the recovery mark,
 * reports the start, checks the system settings and wires the status and LIS channels.
 * StartProgress records how far a start got. When a start fails, FailStart and UndoFailedStart end
 * only what was begun, and the failure is reported on the error channel or else in the event log.
 */
#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "components/Formatter.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/Registry.h"
#include "components/ReportManager.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "lis/frmLIS.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "worklist/frmWorklistEntry.h"

namespace {

constexpr qint32 ResultDataChannelNumber = 7;
constexpr qint32 LISDataChannelNumber = 5;
constexpr qint32 RunTransferMode = 1;
constexpr qint32 StandardQuestionText = 1188;
constexpr qint32 KestrinQuestionText = 1189;

const QString EventSource = QStringLiteral("Main | RunTessaryn ");

// How far a start got, so that a start that fails on an error can be undone.
struct StartProgress
{
    // Set once SetMode has run; without it a failed start leaves the session alone.
    bool modeSet = false;
    // recoveryWritten and startReported are passed, in that order, as the SessionEndOptions of the
    // undo.
    bool recoveryWritten = false;
    bool startReported = false;
};

// A missing value (no real session has started or ended yet) leaves no session unfinished.
bool StoredRecoveryMode(const Registry &registry)
{
    // A blank or all-space value counts as false; "True" gives true; any other text goes to
    // RaiseInvalidSetting.
    const QString text = registry.Get(Settings::RecoveryMode);
    if (text.trimmed().isEmpty())
        return false;
    const std::optional<bool> value = registry.GetBoolean(Settings::RecoveryMode);
    if (!value)
        RaiseInvalidSetting(Settings::RecoveryMode, text,
                            QStringLiteral("it must be True or False"));
    return *value;
}

// The messages give the allowed ranges: 50 to 200 for setting A and 0.4 to 4.0 for setting B.
void CheckSystemSettings(const SystemSettings &settings)
{
    if (settings.CheckedSettingA < SystemSettings::CheckedSettingAMinimum ||
        settings.CheckedSettingA > SystemSettings::CheckedSettingAMaximum)
        throw ComError(MainError::SettingAOutOfRange, QStringLiteral("TESSARYN"),
                       QStringLiteral("System setting A is %1, outside 50 to 200.")
                           .arg(settings.CheckedSettingA));
    // Written so that a value that does not compare (NaN) fails as well.
    if (!(settings.CheckedSettingB >= SystemSettings::CheckedSettingBMinimum &&
          settings.CheckedSettingB <= SystemSettings::CheckedSettingBMaximum))
        throw ComError(MainError::SettingBOutOfRange, QStringLiteral("TESSARYN"),
                       QStringLiteral("System setting B is %1, outside 0.4 to 4.0.")
                           .arg(settings.CheckedSettingB));
}

bool LinkIsSetUp()
{
    // A start goes on only when all four link objects exist.
    return g_objController && g_objFileTransfer && g_objPort && g_objLinkChannel;
}

// True when the operator chooses to go on without the download.
bool OperatorGoesOnWithoutDownload(qint32 nMode)
{
    const QString question = SessionStringTable().GetString(
        nMode == Session::StandardMode ? StandardQuestionText : KestrinQuestionText);
    constexpr qint32 OkCancel = 1;
    constexpr qint32 Exclamation = 2;
    auto *box = new frmMessage;
    const qint32 answer =
        box->Display(question, OkCancel, Exclamation, QString(), true, 0, MsgAnswer::Cancel);
    // Display waits for the answer, and Cancel is its default; any other answer means go on.
    return answer != MsgAnswer::Cancel;
}

void UndoFailedStart(const StartProgress &progress)
{
    // A failure of the undo is reported here rather than thrown, so it cannot take the place of
    // the failure that caused the undo.
    try {
        EndSession({progress.recoveryWritten, progress.startReported});
    } catch (const ComError &error) {
        ReportError(error.number(), MainTrail(QStringLiteral("RunTessaryn"), error.source()),
                    QString());
    }
}

void WireStatusScreens(EventChannelFactory &channels, InstrumentSystem &system)
{
    g_objResultDataChannel = channels.GetChannel(ResultDataChannelNumber, true, 60);
    SubscribeStatusScreens(g_objResultDataChannel);
    // Only now, so that no status event goes out before the screens listen.
    system.SetResultDataChannel(g_objResultDataChannel);
}

void WireLIS(EventChannelFactory &channels, bool bRecoveryStart)
{
    g_objLISDataChannel = channels.GetChannel(LISDataChannelNumber, true, 60);
    // frmLIS gets its subscribers before Load, and a recovery start switches LIS off before Load;
    // the LIS link gets the channel last.
    DefaultInstance<frmLIS>().SetupSubscribers(g_objResultDataChannel, g_objLISDataChannel);
    if (bRecoveryStart)
        DefaultInstance<frmLIS>().setLISActive(false);
    DefaultInstance<frmLIS>().Load();
    DefaultInstance<frmWorklistEntry>().SetupSubscriber(g_objLISDataChannel);
    New<LISLinkFactory>()->GetLink()->RegisterChannel(g_objLISDataChannel);
}

// The steps after the session mode is set. False for a refused start, which has been ended.
bool StartSession(qint32 nMode, bool bSilent, StartProgress &progress)
{
    const auto session = New<Session>();
    const QString userID = session->UserID();
    SessionStringTable(); // made here when missing
    g_objSystem = New<InstrumentSystem>();
    g_objSystem->SetSessionMode(nMode);
    g_objSystem->SetUserID(userID);
    g_objFormatter = New<Formatter>();
    SetupErrorMonitor(userID);

    const std::shared_ptr<SystemSettings> settingsObject = g_objSystem->Settings();
    const SystemSettings &settings = Required(settingsObject, "the system settings");
    SetupIPComponent(settings.SimulationMode);
    if (!LinkIsSetUp()) {
        // The link set-up has reported why.
        UndoFailedStart(progress);
        return false;
    }

    bool recoveryStart = false;
    if (!settings.SimulationMode) {
        const auto registry = New<Registry>();
        // With the controller ready the files are downloaded, and a failed download ends the
        // session through ShutDown.
        if (g_objController->ReadyForDownload()) {
            if (!FilesDownload(nMode)) {
                ShutDown();
                return false;
            }
        } else if (bSilent || !OperatorGoesOnWithoutDownload(nMode)) {
            ShutDown();
            return false;
        } else {
            // EndSession writes false on its way out and this start writes true below, so a stored
            // true means the earlier session never reached its end.
            g_bRecoveryMode = StoredRecoveryMode(*registry);
            // The question let other handlers run; one of them may have ended the session.
            Required(g_objSystem, "the system object").SetRecoveryMode(g_bRecoveryMode);
            recoveryStart = g_bRecoveryMode;
            if (recoveryStart)
                ReportError(MainError::RecoveryStart, EventSource, userID);
        }
        // Set on both paths except simulation mode, where recoveryWritten stays false and an undo
        // leaves the mark alone.
        registry->SaveBoolean(Settings::RecoveryMode, true);
        progress.recoveryWritten = true;
    }

    Required(g_objFileTransfer, "the file transfer").SetTransferMode(RunTransferMode);
    ReportError(nMode == Session::StandardMode ? MainError::SessionStartedStandard
                                               : MainError::SessionStartedKestrin,
                EventSource, userID);
    // Set right after the report, so the undo reports the session's end only when its start was
    // reported.
    progress.startReported = true;
    // A throw here reaches FailStart with modeSet and startReported true, so the undo also reports
    // the end.
    CheckSystemSettings(settings);

    InstrumentSystem &system = Required(g_objSystem, "the system object");
    system.SetErrorChannel(g_objErrorChannel);
    system.SetLinkChannel(g_objLinkChannel);
    system.SetFileTransfer(g_objFileTransfer);
    g_objReportManager = New<ReportManager>();

    const auto channels = New<EventChannelFactory>();
    // The status channel comes first because WireLIS passes g_objResultDataChannel on to frmLIS.
    WireStatusScreens(*channels, system);
    if (settings.LISEnabled)
        WireLIS(*channels, recoveryStart);
    return true;
}

// Reports the failure of a start and undoes it. Without an error channel nobody would see the
// report, so the failure goes to the event log and on to the caller.
bool FailStart(const ComError &error, const StartProgress &progress)
{
    const QString trail = MainTrail(QStringLiteral("RunTessaryn"), error.source());
    // With an error channel, the failure is reported there and the start simply returns false.
    if (g_objErrorChannel) {
        ReportError(error.number(), trail, FailureAddition(error));
        if (progress.modeSet)
            UndoFailedStart(progress);
        return false;
    }
    // Without one, the event log gets number, description and trail, then the caller gets the
    // error with a request to call Technical Services.
    New<EventLog>()->WriteError(
        QStringLiteral("%1 %2 %3").arg(error.number()).arg(error.description(), trail));
    if (progress.modeSet)
        UndoFailedStart(progress);
    throw ComError(error.number(), trail,
                   error.description() + QStringLiteral("\r\nPlease call Technical Services."));
}

} // namespace

bool RunTessaryn(qint32 nMode, bool bSilent)
{
    StartProgress progress;
    try {
        const auto session = New<Session>();
        // Asking for the mode already running, for example StandardMode twice, changes nothing and
        // returns false.
        if (nMode == session->Mode())
            return false;
        session->SetMode(nMode);
        progress.modeSet = true;
        return StartSession(nMode, bSilent, progress);
    } catch (const ComError &error) {
        return FailStart(error, progress);
    }
}
