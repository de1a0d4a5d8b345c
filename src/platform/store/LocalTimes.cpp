#include "platform/store/LocalTimes.h"

qint32 LocalTimes::offsetAt(qint64 utcMsecs)
{
    constexpr qint64 QuarterHour = 15 * 60 * 1000;
    const qint64 quarter = utcMsecs / QuarterHour - (utcMsecs % QuarterHour < 0 ? 1 : 0);
    // Times read one after the other are mostly of the same quarter hour.
    if (quarter == m_lastQuarter)
        return m_lastOffset;
    m_lastQuarter = quarter;
    auto offset = m_offsets.constFind(quarter);
    if (offset == m_offsets.cend())
        offset = m_offsets.insert(
            quarter,
            QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::UTC).toLocalTime().offsetFromUtc());
    return m_lastOffset = *offset;
}

QDateTime LocalTimes::of(qint64 utcMsecs)
{
    // A local time, as every other time the program reads: it is asked for the rows shown only,
    // and a time of a fixed offset would stay at that offset through a change to summer time.
    return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::LocalTime);
}

QDateTime LocalTimes::of(const QDateTime &utc)
{
    return utc.isValid() ? of(utc.toMSecsSinceEpoch()) : utc;
}
