#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A mounted volume as the drive list shows it. There are no drive letters here: a volume is
// known by the folder it is mounted on.
struct StorageVolume
{
    QString rootPath;
    // The volume's label; may be empty.
    QString name;
    // A stick or card that the operator plugs in and takes out.
    bool removable = false;
    // False while the volume cannot be read (no medium).
    bool ready = true;

    bool operator==(const StorageVolume &) const = default;
};

// Where the drive, folder and file lists and the system-information control learn which
// volumes are mounted.
class StorageVolumes
{
public:
    virtual ~StorageVolumes() = default;
    virtual QList<StorageVolume> volumes() const = 0;
};

// The source the controls read: the system's mounted volumes unless another was set.
StorageVolumes &CurrentStorageVolumes();
// Tests set a source of their own; nullptr goes back to the system's.
void SetStorageVolumes(std::shared_ptr<StorageVolumes> source);

// The volume that holds the path: the one with the longest root path containing it.
std::optional<StorageVolume> VolumeOfPath(const QList<StorageVolume> &all, const QString &path);
