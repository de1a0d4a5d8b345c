#pragma once

#include <QDateTime>
#include <QString>

// Worklist_TimeCreated holds UTC (ISO 8601 with milliseconds); the program shows local time.
// Empty until the entry is written, which reads as no time.
inline QDateTime LocalTimeCreated(const QString &stored)
{
    return stored.isEmpty() ? QDateTime()
                            : QDateTime::fromString(stored, Qt::ISODateWithMs).toLocalTime();
}
