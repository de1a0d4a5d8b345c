#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

// The steps every durable write of the program takes at the system's level, whether it replaces
// a file whole or appends records to one. Every flush to the disk goes through here, so that one
// watcher sees them all.
namespace FileSync {

// Writes every byte to the open descriptor, again after an interrupted call; false with errno
// set when the system took fewer (a full disk).
bool WriteAll(int descriptor, QByteArrayView content);

// Writes every byte at `offset` of the open file; `written` says how many reached the file when
// not all did (a full disk), with errno set.
bool WriteAllAt(int descriptor, qint64 offset, QByteArrayView content, qsizetype *written);
// Sets the file's bytes from `offset` on for `length` aside on the disk, the file grown with zeros
// where it ends before them. False with errno set when the disk has no room for them.
bool Reserve(int descriptor, qint64 offset, qint64 length);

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

// How the system fails the writes, reservations and flushes of a file, as a full or failing disk
// would; only tests set one, to see what the program does then. Each is asked with the path the
// system holds the file under; an empty one never fails.
struct Faults
{
    // The bytes a write takes before the disk is full; nothing: all of them.
    std::function<std::optional<qsizetype>(const QString &path)> writeStopsAfter;
    // Whether a reservation finds the disk full.
    std::function<bool(const QString &path)> reserveRefused;
    // Whether a flush of the file fails.
    std::function<bool(const QString &path)> flushFails;
};
// Empty faults end them.
void Inject(Faults faults);

} // namespace FileSync
