#pragma once

#include <QString>

// SQLite reports a full disk as "database or disk is full" or, when the shared-memory file of
// the write-ahead log cannot grow, as "disk I/O error". The second means a full disk when the disk
// holding the database has less than this left.
inline constexpr qint64 NearlyFullBytes = 1024 * 1024;

// What the disk holding the database's folder has left for this user; -1 when unknown.
qint64 BytesAvailableFor(const QString &databasePath);

// The operator's message for a statement that failed with SQLite's primary result code
// `sqliteCode` on the database at `databasePath`: the disk is full, naming the database's
// folder. Empty when that is not why it failed. The room left is asked of `bytesAvailable` only
// for an I/O error.
QString DiskFullProblem(const QString &databasePath, int sqliteCode,
                        qint64 (*bytesAvailable)(const QString &) = &BytesAvailableFor);
