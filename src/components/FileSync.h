#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

// The steps every durable write of the program takes at the system's level, whether it replaces
// a file whole or appends records to one. Every flush to the disk goes through here, so that one
// watcher sees them all.
namespace FileSync {

// Writes every byte to the open descriptor, again after an interrupted call; false with errno
// set when the system took fewer (a full disk).
bool WriteAll(int descriptor, QByteArrayView content);

// Flushes the open file's data to the disk. False with errno set when the system could not.
bool SyncFile(int descriptor);
// Flushes the file at `path`, which a writer that works by path (SQLite) has filled and closed.
// False with errno set when it could not be opened or flushed.
bool SyncFileAt(const QString &path);
// Flushes the folder holding `path`: a file's new name, or a file made new, reaches the disk only
// with its folder. False with errno set when the folder could not be opened or flushed.
bool SyncFolderOf(const QString &path);

enum class Synced { File, Folder };
// Told of every flush above that reached the disk, as it happens and on the thread that made
// it, with the path the system holds the flushed file or folder under. Only tests watch: how
// the program's writes order their flushes and names is not seen any other way. An empty
// watcher ends the watch.
using Watcher = std::function<void(Synced what, const QString &path)>;
void Watch(Watcher watcher);

} // namespace FileSync
