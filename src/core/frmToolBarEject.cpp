// The toolbar's USB eject: every removable volume is unmounted and its drive powered off
// through the system's disk service, so the operator can pull the stick safely. Without that
// service the operator is told to use the system's own safe removal.
#include "core/frmToolBar.h"

#include "components/ComponentRegistry.h"
#include "components/Processes.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/VbError.h"
#include "session/RemovableDrives.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr qint32 UseSystemRemovalText = 1475;
constexpr qint32 NoticeTimeOut = 5000;
// An unmount that takes longer than this has hung on a busy volume; power-off then refuses.
constexpr qint64 LongestUnmountMs = 10000;
constexpr unsigned long PollMs = 20;

// Waits, handling window events, until the started tool has ended.
void WaitUntilEnded(Processes &processes, qint64 lProcessID, const QString &sProgram)
{
    QElapsedTimer waited;
    waited.start();
    while (processes.IsRunning(lProcessID, sProgram) && waited.elapsed() < LongestUnmountMs) {
        DoEvents();
        QThread::msleep(PollMs);
    }
}

QStringList RemovableDevices()
{
    QStringList devices;
    for (const DriveInfo &drive : MountedDrives()) {
        if (AnyRemovableDrive({drive}))
            devices.append(drive.device);
    }
    return devices;
}

} // namespace

void frmToolBar::mnuEjectUSB_Click()
{
    try {
        const QString sDiskTool = QStandardPaths::findExecutable(QStringLiteral("udisksctl"));
        const QStringList devices = RemovableDevices();
        if (sDiskTool.isEmpty() || devices.isEmpty()) {
            Display_Message(DialogText(UseSystemRemovalText), MsgButtons::OK, MsgIcon::Information,
                            QString(), false, NoticeTimeOut, MsgAnswer::OK);
            return;
        }
        const auto processes = New<Processes>();
        for (const QString &device : devices) {
            const qint64 lUnmount = processes->Start(
                sDiskTool, {QStringLiteral("unmount"), QStringLiteral("--block-device"), device},
                Processes::WindowStyle::Minimized);
            if (lUnmount == 0)
                RaiseVbError(VbError::FileNotFound, sDiskTool);
            WaitUntilEnded(*processes, lUnmount, sDiskTool);
        }
        for (const QString &device : devices) {
            processes->Start(
                sDiskTool, {QStringLiteral("power-off"), QStringLiteral("--block-device"), device},
                Processes::WindowStyle::Minimized);
        }
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuEjectUSB_Click"));
    }
}
