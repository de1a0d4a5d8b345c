#pragma once

#include <QList>
#include <QString>

// A mounted volume as the removable-drive test sees it.
struct DriveInfo
{
    QString device; // "/dev/sdb1"
    bool removable = false;
};

// True at the first removable volume that is not a floppy disk (the drives that never hold a
// USB stick).
bool AnyRemovableDrive(const QList<DriveInfo> &drives);

// The mounted block-device volumes, marked removable as the drive lists of the file panels mark
// them.
QList<DriveInfo> MountedDrives();
