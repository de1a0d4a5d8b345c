#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Worklist_TimeCreated holds UTC (ISO 8601 with milliseconds); the program shows local time.
// Empty until the entry is written, which reads as no time.
inline QDateTime LocalTimeCreated(const QString &stored)
{
    return stored.isEmpty() ? QDateTime()
                            : QDateTime::fromString(stored, Qt::ISODateWithMs).toLocalTime();
}

// The same for many entries at once. The system reads its time zone file at every conversion to
// local time, which takes longer than everything else of a long listing: the offset is asked once
// for each quarter hour of UTC met (time zones change their offsets only at quarter hours).
class LocalTimesCreated
{
public:
    QDateTime operator()(const QString &stored)
    {
        if (stored.isEmpty())
            return QDateTime();
        const QDateTime utc = QDateTime::fromString(stored, Qt::ISODateWithMs);
        if (!utc.isValid())
            return utc;
        constexpr qint64 QuarterHour = 15 * 60 * 1000;
        const qint64 msecs = utc.toMSecsSinceEpoch();
        const qint64 quarter = msecs / QuarterHour - (msecs % QuarterHour < 0 ? 1 : 0);
        auto offset = m_offsets.constFind(quarter);
        if (offset == m_offsets.cend())
            offset = m_offsets.insert(quarter, utc.toLocalTime().offsetFromUtc());
        return utc.toOffsetFromUtc(*offset);
    }

private:
    QHash<qint64, int> m_offsets;
};
