/*
 * Builds the operator's volume list from the machine's mount table. ReadMountTable gathers Qt's
 * mounted volumes and decides for each whether it is removable, using the mount folder, the sysfs
 * removable flag or a USB bus path. OperatorVolumes then keeps the root, block-device mounts
 * outside /boot and other than squashfs, and network shares. It adds "/" when it is missing.
 */
#include "platform/controls/SystemStorageVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const QString RootPath = QStringLiteral("/");

// Shares are kept even though their device is not under /dev/.
bool IsNetworkShare(const QByteArray &type)
{
    static const QByteArrayList types = {"nfs", "nfs4", "cifs", "smb3"};
    return types.contains(type);
}

bool IsOperatorVolume(const MountedFileSystem &mount)
{
    if (mount.rootPath == RootPath || IsNetworkShare(mount.type))
        return true;
    // This drops virtual file systems (no /dev/ device), squashfs images and anything mounted
    // under /boot.
    return mount.device.startsWith("/dev/") && mount.type != "squashfs" &&
           !mount.rootPath.startsWith(QLatin1String("/boot"));
}

bool SysfsRemovable(const QString &directory)
{
    QFile flag(directory + QLatin1String("/removable"));
    // A missing or unreadable flag file counts as not removable.
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

// The sysfs folder of the disk a block device belongs to (a partition's parent).
QString DiskFolderOf(const QString &blockFolder)
{
    // A partition's sysfs folder has a "partition" entry, and its disk is the parent folder, where
    // the removable flag lives.
    if (QFileInfo::exists(blockFolder + QStringLiteral("/partition")))
        return QFileInfo(blockFolder + QStringLiteral("/..")).canonicalFilePath();
    return blockFolder;
}

// The kernel marks removable disks; a partition's flag is on its disk. Desktops mount what the
// operator plugs in under /media or /run/media, and many USB sticks call themselves fixed disks:
// the bus tells the truth where no desktop mounted them.
bool IsRemovable(const QStorageInfo &storage)
{
    const QString root = storage.rootPath();
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return true;
    if (!storage.device().startsWith("/dev/"))
        return false;
    // The device's base name is looked up in sysfs; /dev/sdb1 gives sdb1. A name with no sysfs
    // entry resolves to an empty path.
    const QString device = QFileInfo(QFile::decodeName(storage.device())).fileName();
    const QString sysfs =
        QFileInfo(QStringLiteral("/sys/class/block/") + device).canonicalFilePath();
    if (sysfs.isEmpty())
        return false;
    const QString disk = DiskFolderOf(sysfs);
    // A disk whose resolved sysfs path runs through a USB bus counts as removable even when its
    // own flag says fixed.
    return SysfsRemovable(disk) || disk.contains(QLatin1String("/usb"));
}

} // namespace

QList<StorageVolume> OperatorVolumes(const QList<MountedFileSystem> &mounts)
{
    QList<StorageVolume> found;
    bool rootFound = false;
    for (const MountedFileSystem &mount : mounts) {
        if (!IsOperatorVolume(mount))
            continue;
        found.append({mount.rootPath, mount.name, mount.removable, mount.ready});
        rootFound = rootFound || mount.rootPath == RootPath;
    }
    // Prepended, so "/" comes first in the list when it was not a mount of its own.
    if (!rootFound)
        found.prepend({RootPath, QString(), false, true});
    return found;
}

QList<MountedFileSystem> ReadMountTable()
{
    QList<MountedFileSystem> mounts;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        // Invalid entries are skipped, and root paths are cleaned so that the comparisons with "/"
        // elsewhere match.
        if (storage.isValid())
            mounts.append({QDir::cleanPath(storage.rootPath()), storage.device(),
                           storage.fileSystemType(), storage.name(), IsRemovable(storage),
                           storage.isReady()});
    }
    return mounts;
}

SystemStorageVolumes::SystemStorageVolumes(MountTable mountTable)
    : m_mountTable(std::move(mountTable))
{}

QList<StorageVolume> SystemStorageVolumes::volumes() const
{
    // The mount table is read again on every call, so each poll sees the current mounts.
    return OperatorVolumes(m_mountTable());
}
