/*
 * Keeps the single volume source that the controls read and finds which volume holds a path. The
 * source is made lazily from the system's mount table, or it is the one a test has set.
 */
#include "platform/controls/StorageVolumes.h"

#include "platform/controls/SystemStorageVolumes.h"

#include <QDir>

namespace {

// A function-local static, so the pointer is set up on first use.
std::shared_ptr<StorageVolumes> &Source()
{
    static std::shared_ptr<StorageVolumes> source;
    return source;
}

bool Contains(const QString &rootPath, const QString &path)
{
    const QString root = QDir::cleanPath(rootPath);
    // "/" holds every absolute path. Other roots need a following slash, so "/media/usb" holds
    // "/media/usb/a" but not "/media/usb2".
    if (path == root || root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path.startsWith(root + QLatin1Char('/'));
}

} // namespace

StorageVolumes &CurrentStorageVolumes()
{
    // The system source is also rebuilt here after SetStorageVolumes(nullptr).
    if (!Source())
        Source() = std::make_shared<SystemStorageVolumes>();
    return *Source();
}

void SetStorageVolumes(std::shared_ptr<StorageVolumes> source)
{
    Source() = std::move(source);
}

std::optional<StorageVolume> VolumeOfPath(const QList<StorageVolume> &all, const QString &path)
{
    // A relative path is resolved against the current folder, and ".." parts are removed, before
    // any match.
    const QString cleaned = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    std::optional<StorageVolume> found;
    for (const StorageVolume &volume : all) {
        // The longest matching root wins: for "/media/stick/a", "/media/stick" is chosen over "/".
        if (Contains(volume.rootPath, cleaned) &&
            (!found || volume.rootPath.size() > found->rootPath.size()))
            found = volume;
    }
    return found;
}
