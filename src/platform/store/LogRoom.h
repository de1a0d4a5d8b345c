#pragma once

#include "components/ComError.h"
#include "components/StoreErrors.h"

class Database;

// The room on the disk that the database's write-ahead log holds, given back to the database.
// SQLite writes the log back into the database only every thousand pages or so, and keeps the
// log's file at the size it reached: on a nearly full disk the log holds what the next commits
// need, and a commit that fails for want of room leaves it so. Written back and cut to nothing,
// it leaves that room to the pages the database gains, far fewer than the log held (it keeps a
// page anew at each commit that changes it), so that what the disk can hold is stored.
namespace LogRoom {

// Writes the log back into the database and cuts it to nothing; true when it was written back
// whole. Never raises: another connection reading, or a disk that cannot take the pages the
// database gains, leave the log as it was.
bool GiveBack(const Database &database);
// The same where the disk holding the database has less than NearlyFullBytes left.
void GiveBackWhenNearlyFull(const Database &database);

// Runs `write`, one transaction of the database: once it has committed on a nearly full disk the
// log gives its room back; where it finds the disk full, the log gives its room back and it runs
// once more. A write that failed was rolled back whole, so the second run never stores twice.
template <typename Write> auto WithRoom(const Database &database, Write write) -> decltype(write())
{
    try {
        auto written = write();
        GiveBackWhenNearlyFull(database);
        return written;
    } catch (const ComError &error) {
        if (error.number() != StoreError::DiskFull || !GiveBack(database))
            throw;
    }
    auto written = write();
    GiveBackWhenNearlyFull(database);
    return written;
}

} // namespace LogRoom
