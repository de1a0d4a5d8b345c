#include "platform/store/LogRoom.h"

#include "platform/store/Database.h"
#include "platform/store/DiskFull.h"
#include "platform/store/SqlQuery.h"

namespace LogRoom {

bool GiveBack(const Database &database)
{
    try {
        // Its first value is 1 where another connection kept it from being written back whole.
        SqlQuery checkpoint(database, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        checkpoint.exec();
        const bool whole = checkpoint.next() && checkpoint.value<qint32>(0) == 0;
        checkpoint.finish();
        return whole;
    } catch (const ComError &) {
        // Logged by the query; the write it served stands as it is.
        return false;
    }
}

void GiveBackWhenNearlyFull(const Database &database)
{
    const qint64 left = BytesAvailableFor(database.path());
    if (left >= 0 && left < NearlyFullBytes)
        GiveBack(database);
}

} // namespace LogRoom
