#pragma once

#include "platform/controls/StorageVolumes.h"

// Volumes that a test mounts and unmounts at will, in place of the machine's.
class FakeStorageVolumes final : public StorageVolumes
{
public:
    QList<StorageVolume> volumes() const override { return mounted; }

    QList<StorageVolume> mounted;
};
