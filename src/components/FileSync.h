#pragma once

#include <QByteArrayView>
#include <QString>

// The two steps every durable write of the program takes at the system's level, whether it
// replaces a file whole or appends records to one.
namespace FileSync {

// Writes every byte to the open descriptor, again after an interrupted call; false with errno
// set when the system took fewer (a full disk).
bool WriteAll(int descriptor, QByteArrayView content);

// Flushes the folder holding `path`: a file's new name, or a file made new, reaches the disk only
// with its folder. False with errno set when the folder could not be opened or flushed.
bool SyncFolderOf(const QString &path);

} // namespace FileSync
