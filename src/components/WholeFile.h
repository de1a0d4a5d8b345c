#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// Every file the program writes is written whole or not at all: under a temporary name beside
// it, for its owner alone (0600), synced to the disk, and only then renamed to its own name,
// with the folder's entry synced too. A copy of the program killed on the way leaves at most a
// temporary file, whose name marks it as the program's: the file's own name, TemporaryMark and
// six random letters or digits (a database built under such a name has SQLite's journals
// beside it, which carry one of JournalSuffixes more).
namespace WholeFile {

inline constexpr char TemporaryMark[] = ".tessaryn-tmp-";
inline constexpr const char *JournalSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Mode {
    Replace, // the new file takes the place of one of that name
    NewOnly, // a file of that name is left as it is, and the write fails
};

struct Failure
{
    QString reason;
    bool diskFull = false;
};

// Writes `content` to `path`; nothing when the file has it. On failure a file that was there is
// unchanged and no temporary file is left.
std::optional<Failure> Write(const QString &path, QByteArrayView content,
                             Mode mode = Mode::Replace);

// For writers that fill a file by its path (SQLite): a new temporary name for `path`, beside it,
// that no file has yet; or such a file, empty and for its owner alone, made at once (nothing,
// with `failure` set, when it cannot be). Place gives the file its own name once complete.
QString TemporaryPath(const QString &path);
std::optional<QString> CreateTemporary(const QString &path, Failure *failure);
// Syncs the complete file `temporary` to the disk, gives it the name `path` and syncs the
// folder's entry.
std::optional<Failure> Place(const QString &temporary, const QString &path, Mode mode);

// Removes from `folder` (its own files, no sub-folder) the temporary files of the program's
// writes, or, given `fileName`, only those of that file. A link is neither followed nor removed.
// Only while no other copy of the program runs may a write be taken for abandoned. Gives the
// names removed.
QStringList RemoveLeftovers(const QString &folder, const QString &fileName = {});

} // namespace WholeFile
