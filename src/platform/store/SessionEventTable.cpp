/*
 * Converts session event rows between the table's columns and SessionEventRecord. Times are kept
 * as UTC text, and a row is read by column position in the order SelectList names the columns.
 */
#include "platform/store/SessionEventTable.h"

#include "components/ErrorMonitor.h"
#include "platform/store/SqlQuery.h"

#include <QStringList>

namespace SessionEventTable {

QString TimeText(const QDateTime &dateTime)
{
    // Stored in UTC with milliseconds, so that the kept texts of every row share one zone.
    return dateTime.toUTC().toString(Qt::ISODateWithMs);
}

QString SelectList()
{
    // ReadRow reads by index, so this order must match its positions 0 to 10.
    const QStringList columns = {Id,       DateTime, Number, Code,     Message, Source,
                                 Addition, UserID,   Level,  Severity, Fatal};
    return columns.join(QLatin1String(", "));
}

SessionEventRecord ReadRow(const SqlQuery &query)
{
    SessionEventRecord record;
    record.ID = query.value<qint64>(0);
    // The UTC text is parsed back and shown in local time.
    record.DateTime =
        QDateTime::fromString(query.value<QString>(1), Qt::ISODateWithMs).toLocalTime();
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
