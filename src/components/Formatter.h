#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// Date, time and number texts by display format code. Format 1 of dates and numbers is also the
// internal form into which entered values are converted.
//
// Date formats (month and day are written with two digits and read with one or two; the year
// always has four digits):
//   1  MM/dd/yyyy   "01/31/2024"
//   2  dd/MM/yyyy   "31/01/2024"
//   3  yyyy/MM/dd   "2024/01/31"
// Time formats (written with two-digit fields, read with one- or two-digit hours and with or
// without seconds; a time text in either format is read whatever the target):
//   1  HH:mm:ss     "13:05:09" (24-hour)
//   2  hh:mm:ss AP  "01:05:09 PM" (12-hour)
// Number formats (decimal separator and digit-group separator):
//   1  "1,234.56"
//   2  "1.234,56"
// A number text is read in its format with or without digit groups; groups after the first must
// have three digits, so "1,5" is not a number in format 1 and "1.5" is not one in format 2.
//
// Every operation raises ComError::InvalidValue (0x80040232) for a value it cannot read or an
// unknown format code.
class Formatter
{
public:
    virtual ~Formatter() = default;

    // vDate is a QDate, a QDateTime (its date is used) or a date text in lFromFormat.
    virtual QString FormatDate(const QVariant &vDate, qint32 lFromFormat,
                               qint32 lToFormat) const = 0;
    // vTime is a QTime, a QDateTime (its time is used) or a time text in either time format.
    virtual QString FormatTime(const QVariant &vTime, qint32 lTimeFormat) const = 0;
    // The date in lTargetDateFormat, a blank, and the time in lTimeFormat; vDate as for
    // FormatDate read in lDateFormatOfText, vTime as for FormatTime.
    virtual QString FormatDateTime(const QVariant &vTime, const QVariant &vDate, qint32 lTimeFormat,
                                   qint32 lDateFormatOfText, qint32 lTargetDateFormat) const = 0;
    // Converts a number text from one number format to another. nDecimals -1 keeps the decimals
    // of the text; 0 or more rounds (half away from zero) or pads to that many. nGroupDigits 0
    // writes the digits plainly ("1234.5"), any other value with digit groups ("1,234.5").
    virtual QString FormatNumber(const QString &sNumber, qint32 lToFormat, qint32 lFromFormat,
                                 qint16 nDecimals, qint16 nGroupDigits) const = 0;
    // The value with exactly nDecimals decimals (rounded half away from zero on its shortest
    // decimal text, so 2.675 gives "2.68"), without digit groups.
    virtual QString FormatDose(double dValue, qint16 nDecimals, qint32 lNumberFormat) const = 0;

    // Reading the internal form back: a date text in format 1, a date-time text as
    // FormatDateTime writes it with target date format 1, a number text in format 1.
    virtual QDate ReadDate(const QString &sDate) const = 0;
    virtual QDateTime ReadDateTime(const QString &sDateTime) const = 0;
    virtual double ReadNumber(const QString &sNumber) const = 0;
};
