#pragma once

#include "platform/controls/StorageVolumes.h"

// The volumes of this computer that hold files for the operator: the root file system, the
// volumes on block devices (sticks, cards, disks; not the system's own boot and image mounts)
// and network shares.
class SystemStorageVolumes final : public StorageVolumes
{
public:
    QList<StorageVolume> volumes() const override;
};
