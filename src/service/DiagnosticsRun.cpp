/*
 * Starts and shows service programs on the instrument. Both RunProgram and SSCommandView_Click
 * take the program name from the caption of the m_nSelectedProgram panel in the group and send
 * "NAME R" or "NAME V" through the service message handler. RunProgram first sets the transfer and
 * port modes and locks the screen. It then sends the files through the service shell, unlocks, and
 * records the run in m_state. Any ComError is reported, and the scope guard restores whatever the
 * run locked.
 */
#include "service/frmDiagnostics.h"

#include "components/ComponentRegistry.h"
#include "components/DiagnosticsMessageHandler.h"
#include "components/InstrumentLink.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "platform/controls/VbError.h"
#include "service/ServiceFiles.h"
#include "session/ServiceModeShell.h"
#include "session/SessionObjects.h"

#include <QScopeGuard>

// Run and View: a run sends the group's message file when one is owed, then the program file
// and the configuration file, and then tells the instrument to start the program; View only
// tells it to show the program.

namespace {

// Modes for SetTransferMode. DownloadMode is used while files are sent; RunMode and then
// ServiceProgramMode are set after the start command.
constexpr qint32 DownloadMode = 0;
constexpr qint32 RunMode = 1;
constexpr qint32 ServiceProgramMode = 2;
constexpr quint8 EndOfFileByte = 26;
constexpr qint32 ProgramStartedText = 418;
constexpr qint32 ProgramShownText = 6402;

// What sets the groups' runs apart.
struct RunValues
{
    const RegistrySetting &messageFile;
    const RegistrySetting &programFolder;
    const char *extension;
    bool copiesConfigFile;
};

// The system-configuration group uses MESG_FILE, the CFG folder and ".CFG", and copies the
// configuration file. Every other group, common included, uses MESS_FILE, the HEX folder and
// ".HEX".
RunValues RunValuesOf(qint16 nGroup)
{
    if (nGroup == MessageFileState::SysConfigGroup)
        return {Settings::MesgFile, Settings::CfgDirectory, ".CFG", true};
    return {Settings::MessFile, Settings::HexDirectory, ".HEX", false};
}

// Raises VbError::ObjectNotSet with the given description for an empty pointer; otherwise returns
// the object it points to.
template <typename T> T &LinkObject(const std::shared_ptr<T> &object, const char *what)
{
    if (!object)
        RaiseVbError(VbError::ObjectNotSet, QString::fromLatin1(what));
    return *object;
}

} // namespace

void frmDiagnostics::SScmdRunCommon_Click()
{
    RunProgram(MessageFileState::CommonGroup);
}

void frmDiagnostics::SScmdRunDiagnostics_Click()
{
    RunProgram(MessageFileState::DiagnosticsGroup);
}

void frmDiagnostics::SScmdRunSysConfig_Click()
{
    RunProgram(MessageFileState::SysConfigGroup);
}

QString frmDiagnostics::SelectedProgram(qint16 nGroup)
{
    // m_nSelectedProgram is one value shared by all groups and is read here as an element of the
    // given group's panels.
    return GroupControls(nGroup).panels[m_nSelectedProgram].Caption();
}

void frmDiagnostics::LockForTransfers(qint16 nGroup, bool bLocked)
{
    // Locks the group's frame, Close and the three group choices, so neither the group nor the
    // chosen program can change during the transfers.
    fraDisplay[nGroup].setEnabled(!bLocked);
    SScmdClose.setEnabled(!bLocked);
    for (SSPanel &choice : SSpnlTypeOption)
        choice.setEnabled(!bLocked);
}

// Whatever ends a run, the controls it locked come back; only a failed configuration download
// ends the service mode instead.
void frmDiagnostics::RunProgram(qint16 nGroup)
{
    // Tells the guard whether to unlock. It is set only after the lock, so an error raised before
    // the lock leaves nothing to undo. A return after a failed transfer still unlocks.
    bool locked = false;
    const auto unlock = qScopeGuard([this, nGroup, &locked] {
        if (locked)
            LockForTransfers(nGroup, false);
    });
    try {
        const RunValues values = RunValuesOf(nGroup);
        const auto registry = New<Registry>();
        ServiceModeShell &shell = SessionServiceShell();
        // The links and the program's path are resolved before any mode changes. FileInFolder
        // raises for a caption that is not a bare name.
        FileTransfer &transfer = LinkObject(g_objFileTransfer, "the file transfer");
        InstrumentPort &port = LinkObject(g_objPort, "the instrument port");
        const QString program = SelectedProgram(nGroup);
        const QString programPath = ServiceFiles::FileInFolder(
            registry->Get(values.programFolder), program + QLatin1String(values.extension));

        transfer.SetTransferMode(DownloadMode);
        port.SetSettingB(0);
        port.PrepareForRun(0);
        LockForTransfers(nGroup, true);
        locked = true;
        // The message file goes first only when m_state says it is owed. A failed transfer returns
        // with m_state unchanged, so the next run sends it again.
        if (m_state.RunSendsMessageFile(nGroup) &&
            !shell.TransferFile(ServiceFiles::MatchedFileIn(Settings::MesDir, values.messageFile)))
            return;
        if (!shell.TransferFile(programPath))
            return;
        // After a failed configuration download, locked is cleared first so the guard does not
        // unlock a screen that Close is ending.
        if (!shell.DownloadConfigFile()) {
            locked = false;
            SScmdClose_Click();
            return;
        }
        LockForTransfers(nGroup, false);
        locked = false;
        // Only the system-configuration run copies the configuration file, for example
        // "instrument.cfg" to "instrument.tmp".
        if (values.copiesConfigFile) {
            const QString config =
                ServiceFiles::MatchedFileIn(Settings::ConfigDir, Settings::ConfigFile);
            ServiceFiles::CopyOver(config, ServiceFiles::TmpCopyPath(config));
        }
        LinkObject(m_objDiagHandler, "the service message handler")
            .SendCommand(program.toUpper() + QStringLiteral(" R"));
        port.SetSettingC(EndOfFileByte);
        transfer.SetTransferMode(RunMode);
        transfer.SetTransferMode(ServiceProgramMode);
        GroupControls(nGroup).description.setCaption(
            SessionStringTable().GetString(ProgramStartedText));
        // Recorded only after the command and the mode changes succeed. GroupChosen and
        // CloseRestores read this state afterwards.
        m_state.RunDone();
    } catch (const ComError &error) {
        Report(error);
    }
}

void frmDiagnostics::SSCommandView_Click(qint16 Index)
{
    try {
        LinkObject(m_objDiagHandler, "the service message handler")
            .SendCommand(SelectedProgram(Index).toUpper() + QStringLiteral(" V"));
        // What the description said of a run before does not hold for a view.
        GroupControls(Index).description.setCaption(
            SessionStringTable().GetString(ProgramShownText));
    } catch (const ComError &error) {
        Report(error);
    }
}
