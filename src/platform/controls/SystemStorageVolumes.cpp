#include "platform/controls/SystemStorageVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool IsNetworkShare(const QByteArray &type)
{
    static const QByteArrayList types = {"nfs", "nfs4", "cifs", "smb3"};
    return types.contains(type);
}

bool IsOperatorVolume(const QStorageInfo &storage)
{
    if (storage.isRoot())
        return true;
    if (IsNetworkShare(storage.fileSystemType()))
        return true;
    return storage.device().startsWith("/dev/") && storage.fileSystemType() != "squashfs" &&
           !storage.rootPath().startsWith(QLatin1String("/boot"));
}

bool SysfsRemovable(const QString &directory)
{
    QFile flag(directory + QLatin1String("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

// The kernel marks removable disks; a partition's flag is on its disk. Desktops mount what the
// operator plugs in under /media or /run/media, which also catches sticks that claim to be fixed.
bool IsRemovable(const QStorageInfo &storage)
{
    const QString root = storage.rootPath();
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return true;
    const QString device = QFileInfo(QFile::decodeName(storage.device())).fileName();
    if (device.isEmpty())
        return false;
    const QString sysfs =
        QFileInfo(QStringLiteral("/sys/class/block/") + device).canonicalFilePath();
    return !sysfs.isEmpty() &&
           (SysfsRemovable(sysfs) || SysfsRemovable(sysfs + QLatin1String("/..")));
}

} // namespace

QList<StorageVolume> SystemStorageVolumes::volumes() const
{
    QList<StorageVolume> found;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !IsOperatorVolume(storage))
            continue;
        found.append({QDir::cleanPath(storage.rootPath()), storage.name(), IsRemovable(storage),
                      storage.isReady()});
    }
    return found;
}
