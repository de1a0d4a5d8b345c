#pragma once

#include "platform/store/SqliteRows.h"

#include <QString>
#include <vector>

// Room for as many rows as the table holds, taken at once: rows grown step by step are copied
// at each step into fresh memory, which the first list of a process pays for in full. Room a
// list does not fill is never touched, and rows read again into the same block keep their room.
template <typename Row>
void ReserveRoomForEveryRow(const Database &database, const QString &table, std::vector<Row> &rows)
{
    SqliteRows stored(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    if (stored.next())
        rows.reserve(size_t(qMax(stored.int32(0), 0)));
}
