#pragma once

#include "platform/controls/StorageVolumes.h"

#include <QByteArray>
#include <functional>

// A file system of the machine's mount table, as far as the drive list cares.
struct MountedFileSystem
{
    QString rootPath;
    QByteArray device;
    QByteArray type;
    QString name;
    // The kernel or the desktop calls it removable.
    bool removable = false;
    bool ready = true;
};

// The file systems that hold files for the operator: the root file system, those on block
// devices (sticks, cards, disks; not the system's own boot and image mounts) and network shares.
// "/" is always one of them, also where it is not itself a mount (a chroot, some containers).
QList<StorageVolume> OperatorVolumes(const QList<MountedFileSystem> &mounts);

// The machine's mount table.
QList<MountedFileSystem> ReadMountTable();

// The volumes of this computer that hold files for the operator.
class SystemStorageVolumes final : public StorageVolumes
{
public:
    using MountTable = std::function<QList<MountedFileSystem>()>;

    explicit SystemStorageVolumes(MountTable mountTable = &ReadMountTable);

    QList<StorageVolume> volumes() const override;

private:
    MountTable m_mountTable;
};
