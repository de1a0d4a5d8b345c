/*
 * Builds the QC log's time ranges, either a single day or the whole span, and writes a range as
 * the screen shows it.
 */
#include "qc/QCLogRange.h"

#include "components/Formatter.h"

QCLogRange QCLogRange::Day(const QDate &date)
{
    // The day's last second counts, because both ends of a range are inclusive.
    return {QDateTime(date, QTime(0, 0)), QDateTime(date, QTime(23, 59, 59)), false};
}

QCLogRange QCLogRange::All()
{
    // With all set, text() shows sAll in place of these bounds.
    return {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(QDate(2099, 12, 31), QTime(0, 0)),
            true};
}

QString QCLogRange::text(const Formatter &formatter, qint32 lDateFormat, qint32 lTimeFormat,
                         const QString &sTo, const QString &sAll) const
{
    if (all)
        return sAll;
    const auto shown = [&](const QDateTime &time) {
        return formatter.FormatDate(time, 1, lDateFormat) + QLatin1Char(' ') +
               formatter.FormatTime(time, lTimeFormat);
    };
    return shown(start) + QLatin1Char(' ') + sTo + QLatin1Char(' ') + shown(end);
}
