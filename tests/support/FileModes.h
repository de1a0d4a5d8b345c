#pragma once

#include <QFileDevice>

// The modes of files and folders that only their owner may open (0600 and 0700), and the mask
// that leaves out every other bit (QFileInfo adds those of the user running the test).
inline constexpr QFileDevice::Permissions AllPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
inline constexpr QFileDevice::Permissions OwnerFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions OwnerFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
