// Removable volumes that arrive or go: the drive list follows them, and the Eject USB button and
// menu item are offered while one is there.
#include "worklist/frmWorklistDisplay.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/VbError.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

#include <QDir>

namespace {

constexpr qint32 VolumeArrivedText = 1474;
constexpr qint32 VolumeUnreadableText = 1476;
constexpr qint32 NoticeTimeOut = 5000;

// Runs one step of the removal; a failing step does not keep the others from running.
template <typename Step> void RunIgnoringFailure(Step &&step)
{
    try {
        step();
    } catch (const ComError &) {
    }
}

} // namespace

// The volume is known by the folder it is mounted on, which is what the drive list calls its
// drive.
void frmWorklistDisplay::SysInfo1_DeviceArrival(qint32 DeviceType, qint32 DeviceID,
                                                const QString &DeviceName, qint32 DeviceData)
{
    Q_UNUSED(DeviceID);
    Q_UNUSED(DeviceData);
    if (DeviceType != SysInfo::VolumeDeviceType)
        return;
    try {
        drvList.Refresh();
        if (DeviceName.isEmpty())
            throw ComError(VbError::DeviceUnavailable, QStringLiteral("TESSARYN"),
                           QStringLiteral("The volume that arrived has no folder."));
        Display_Message(DialogText(VolumeArrivedText) + QStringLiteral(" ") + DeviceName,
                        MsgButtons::OK, MsgIcon::Information, false, NoticeTimeOut, MsgAnswer::OK);
        EnableEject(true);
    } catch (const ComError &) {
        RunIgnoringFailure([this] {
            Display_Message(DialogText(VolumeUnreadableText), MsgButtons::OK, MsgIcon::Information,
                            false, NoticeTimeOut, MsgAnswer::OK);
        });
    }
}

void frmWorklistDisplay::SysInfo1_DeviceRemoveComplete(qint32 DeviceType, qint32 DeviceID,
                                                       const QString &DeviceName, qint32 DeviceData)
{
    Q_UNUSED(DeviceID);
    Q_UNUSED(DeviceName);
    Q_UNUSED(DeviceData);
    if (DeviceType != SysInfo::VolumeDeviceType)
        return;
    RunIgnoringFailure([this] { drvList.Refresh(); });
    RunIgnoringFailure([this] { drvList.setDrive(QDir::rootPath()); });
    RunIgnoringFailure([this] { DirList.Refresh(); });
    RunIgnoringFailure([this] { FilList.setFileName(QString()); });
    RunIgnoringFailure([this] { txtFileName.setText(QString()); });
    RunIgnoringFailure([this] {
        if (!RemovableDrivePresent())
            EnableEject(false);
    });
}

void frmWorklistDisplay::EnableEject(bool bEnable)
{
    SScmdEjectUSB.setEnabled(bEnable);
    SessionToolBar().EnableEjectUSB(bEnable);
}
