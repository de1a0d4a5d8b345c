/*
 * Decides whether a removable volume other than a floppy is mounted. MountedDrives keeps the mount
 * table's entries whose device is under /dev/, and AnyRemovableDrive scans them.
 * RemovableDrivePresent joins the two and answers true when reading fails.
 */
#include "session/RemovableDrives.h"

#include "session/ScreenHelpers.h"

#include "platform/controls/SystemStorageVolumes.h"

#include <QFileInfo>

namespace {

bool IsFloppy(const QString &device)
{
    // Only the device's file name counts: "/dev/fd0" is taken for a floppy, "/dev/sdb1" is not.
    return QFileInfo(device).fileName().startsWith(QLatin1String("fd"));
}

} // namespace

bool AnyRemovableDrive(const QList<DriveInfo> &drives)
{
    for (const DriveInfo &drive : drives) {
        if (drive.removable && !IsFloppy(drive.device))
            return true;
    }
    return false;
}

QList<DriveInfo> MountedDrives()
{
    QList<DriveInfo> drives;
    for (const MountedFileSystem &mount : ReadMountTable()) {
        // Mounts whose device does not start with /dev/ are left out of the list.
        if (mount.device.startsWith("/dev/"))
            drives.append({QString::fromLocal8Bit(mount.device), mount.removable});
    }
    return drives;
}

bool RemovableDrivePresent()
{
    try {
        return AnyRemovableDrive(MountedDrives());
    } catch (...) {
        // When the drives cannot be read, offering the eject is the safer mistake.
        return true;
    }
}
