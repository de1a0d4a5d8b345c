#pragma once

#include <QDateTime>
#include <QHash>
#include <limits>

// The local times of many stored UTC times. The system reads its time zone file at every
// conversion to local time, which takes longer than everything else of a long listing; a zone
// changes its offset only on a quarter hour, so the offset is asked once per quarter hour met.
class LocalTimes
{
public:
    // Seconds ahead of UTC, at that moment, in the system's zone.
    qint32 offsetAt(qint64 utcMsecs);
    // The moment in local time.
    QDateTime of(qint64 utcMsecs);
    QDateTime of(const QDateTime &utc);

private:
    QHash<qint64, qint32> m_offsets;
    qint64 m_lastQuarter = std::numeric_limits<qint64>::min();
    qint32 m_lastOffset = 0;
};
