#pragma once

#include <QDateTime>
#include <QString>

// Times of QC runs and adjustments are kept as UTC text (ISO 8601 with milliseconds), so that
// text order is time order; "" is no time.
inline QString StoredTime(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

inline QDateTime ReadStoredTime(const QString &stored)
{
    return stored.isEmpty() ? QDateTime()
                            : QDateTime::fromString(stored, Qt::ISODateWithMs).toLocalTime();
}

// When the instrument measured a result: its result time, else the time the sample was read,
// else now.
inline QDateTime MeasuredAt(const QDateTime &resultTime, const QDateTime &timeRead)
{
    if (resultTime.isValid())
        return resultTime;
    return timeRead.isValid() ? timeRead : QDateTime::currentDateTimeUtc();
}
