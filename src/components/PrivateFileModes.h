#pragma once

#include <QFileDevice>

// Printouts, logs, saved worklists and settings hold patient names, results and access-code
// hashes: every file the program creates is its owner's alone (0600), and so is every folder it
// makes (0700), whatever the umask it was started with.
inline constexpr QFileDevice::Permissions OwnerFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions OwnerFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
