#include "session/RemovableDrives.h"

#include "session/ScreenHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool IsFloppy(const QString &device)
{
    return QFileInfo(device).fileName().startsWith(QLatin1String("fd"));
}

// The sysfs folder of the disk a block device belongs to (a partition's parent).
QString DiskFolderOf(const QString &blockFolder)
{
    if (QFileInfo::exists(blockFolder + QStringLiteral("/partition")))
        return QFileInfo(blockFolder + QStringLiteral("/..")).canonicalFilePath();
    return blockFolder;
}

bool IsRemovableDevice(const QString &device)
{
    const QString blockFolder =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName())
            .canonicalFilePath();
    if (blockFolder.isEmpty())
        return false;
    const QString disk = DiskFolderOf(blockFolder);
    QFile flag(disk + QStringLiteral("/removable"));
    if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
        return true;
    // Many USB sticks call themselves fixed disks; the bus tells the truth.
    return disk.contains(QLatin1String("/usb"));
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
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString device = QString::fromLocal8Bit(volume.device());
        if (!device.startsWith(QLatin1String("/dev/")))
            continue;
        drives.append({device, IsRemovableDevice(device)});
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
