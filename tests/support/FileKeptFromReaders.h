#pragma once

#include <QString>

struct sqlite3;

// Another connection of this process that holds the lock SQLite takes to keep new readers off a
// database file while it waits to have the file alone (its pending lock), as one asking to end the
// file's write-ahead logging does: while it lives, a connection that begins to read the file
// meets a busy file, and waits for it as long as its busy time-out lets it.
class FileKeptFromReaders
{
public:
    explicit FileKeptFromReaders(const QString &path);
    ~FileKeptFromReaders();
    FileKeptFromReaders(const FileKeptFromReaders &) = delete;
    FileKeptFromReaders &operator=(const FileKeptFromReaders &) = delete;

    bool Holding() const { return m_holding; }

private:
    sqlite3 *m_connection = nullptr;
    bool m_holding = false;
};
