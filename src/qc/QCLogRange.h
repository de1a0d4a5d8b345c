#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Formatter;

// The time range of the QC log: both ends count.
struct QCLogRange
{
    QDateTime start;
    QDateTime end;
    bool all = false;

    // The day from 00:00:00 to 23:59:59.
    static QCLogRange Day(const QDate &date);
    // Everything: 1 January 1900 00:00:00 to 31 December 2099 00:00:00.
    static QCLogRange All();

    // As the screen shows it: each end's date and time in the display formats, joined by
    // sTo; "all" shows sAll instead.
    QString text(const Formatter &formatter, qint32 lDateFormat, qint32 lTimeFormat,
                 const QString &sTo, const QString &sAll) const;
};
