#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <memory>

class Formatter;

// The display formats the configuration record chooses (codes as in Formatter.h).
struct DisplayFormats
{
    qint32 date = 1;
    qint32 time = 1;
    qint32 number = 1;

    // The formats stored now; format 1 of each where the store cannot be read, so that an alarm
    // about the database still shows when it happened.
    static DisplayFormats Current();
};

// Writes each kind of value one way, through the formatter in the display formats: what the
// components show or print of their own (event lists, error lists, report headers and tables)
// reads as the screens do. An invalid date or time is written as "".
class DisplayText
{
public:
    // The current formats and the registered formatter.
    DisplayText();
    DisplayText(const DisplayFormats &formats, std::shared_ptr<const Formatter> formatter);

    const DisplayFormats &Formats() const { return m_formats; }
    QString Date(const QDate &date) const;
    QString Time(const QTime &time) const;
    // The date, a blank and the time.
    QString DateTime(const QDateTime &dateTime) const;
    // With that many decimals; -1 keeps the value's own (its shortest decimal text).
    QString Number(double value, qint16 decimals) const;

private:
    DisplayFormats m_formats;
    std::shared_ptr<const Formatter> m_formatter;
};
