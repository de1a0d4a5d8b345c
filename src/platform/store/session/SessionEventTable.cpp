/*
 * Builds the SQL text for the SessionEvents table and converts times between QDateTime and stored
 * text. TimeText writes UTC ISO text with milliseconds. ReadRow reads a SelectList row by position
 * and turns its time back to local time through a LocalTimes cache.
 */
#include "platform/store/session/SessionEventTable.h"

#include "components/ErrorMonitor.h"
#include "platform/store/SqlQuery.h"

#include <QStringList>

namespace SessionEventTable {

QString TimeText(const QDateTime &dateTime)
{
    // Converting to UTC first removes the local offset: 12:00 at +02:00 is stored as
    // 10:00:00.000Z.
    return dateTime.toUTC().toString(Qt::ISODateWithMs);
}

QString SelectList()
{
    const QStringList columns = {Id,       DateTime, Number, Code,     Message, Source,
                                 Addition, UserID,   Level,  Severity, Fatal};
    return columns.join(QLatin1String(", "));
}

QString SpanStatement()
{
    // COUNT(*) always gives one row, and COALESCE turns the NULL MIN and MAX of an empty range
    // into 0.
    return QStringLiteral("SELECT COUNT(*), COALESCE(MIN(%1), 0), COALESCE(MAX(%1), 0) FROM %2"
                          " WHERE %3 BETWEEN :from AND :to")
        .arg(Id, Name, DateTime);
}

QString PageStatement()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN :first AND :last"
                          " AND %4 BETWEEN :from AND :to ORDER BY %3 LIMIT :count OFFSET :offset")
        .arg(SelectList(), Name, Id, DateTime);
}

QDateTime LocalTimes::Of(const QDateTime &utc)
{
    constexpr qint64 QuarterHourMs = 15 * 60 * 1000;
    const qint64 msecs = utc.toMSecsSinceEpoch();
    // This is floor division, so negative times fall in the quarter below. -1 ms gives 0 / 900000
    // - 1 = -1, and -900001 gives -900000 / 900000 - 1 = -2.
    const qint64 quarter = msecs >= 0 ? msecs / QuarterHourMs : (msecs + 1) / QuarterHourMs - 1;
    auto found = m_offsets.constFind(quarter);
    if (found == m_offsets.constEnd())
        found = m_offsets.insert(quarter, utc.toLocalTime().offsetFromUtc());
    return utc.toOffsetFromUtc(*found);
}

SessionEventRecord ReadRow(const SqlQuery &query, LocalTimes &localTimes)
{
    SessionEventRecord record;
    // These indexes follow the column order of SelectList.
    record.ID = query.value<qint64>(0);
    record.DateTime =
        localTimes.Of(QDateTime::fromString(query.value<QString>(1), Qt::ISODateWithMs));
    record.Number = query.value<qint32>(2);
    record.Code = query.value<qint64>(3);
    record.Message = query.value<QString>(4);
    record.Source = query.value<QString>(5);
    record.AdditionalString = query.value<QString>(6);
    record.UserID = query.value<QString>(7);
    record.Level = query.value<qint32>(8);
    record.SeverityLevel = query.value<qint32>(9);
    record.Fatal = query.value<bool>(10);
    return record;
}

} // namespace SessionEventTable
