#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

// Times of QC runs and adjustments are kept as UTC text (ISO 8601 with milliseconds), so that
// text order is time order; "" is no time.
inline QString StoredTime(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// A stored time as milliseconds since 1970 UTC, read straight from its text in the form the
// store writes ("2026-12-14T08:30:00.000Z"), any other form as ReadStoredTime reads it; nothing
// for no time or a text that is none.
std::optional<qint64> StoredMsecs(QByteArrayView stored);

// The same for the times of many rows, read one after the other.
class StoredTimeReader
{
public:
    std::optional<qint64> operator()(QByteArrayView stored);

private:
    char m_date[10] = {};
    std::optional<qint64> m_days;
};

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
