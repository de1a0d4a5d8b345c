/*
 * Overrides all of Formatter's formatting methods for dates, times, date-times, numbers and doses,
 * and its reading methods for dates, date-times and numbers; only the declarations are here.
 */
#pragma once

#include "components/Formatter.h"

// The formatter of the display format codes; the rules live in DateText and NumberText.
class DisplayFormatter : public Formatter
{
public:
    QString FormatDate(const QVariant &vDate, qint32 lFromFormat, qint32 lToFormat) const override;
    QString FormatTime(const QVariant &vTime, qint32 lTimeFormat) const override;
    // Takes the time before the date, then the time format, the format the date is written in and
    // the date format wanted.
    QString FormatDateTime(const QVariant &vTime, const QVariant &vDate, qint32 lTimeFormat,
                           qint32 lDateFormatOfText, qint32 lTargetDateFormat) const override;
    // Unlike FormatDate, the target format comes before the source format here.
    QString FormatNumber(const QString &sNumber, qint32 lToFormat, qint32 lFromFormat,
                         qint16 nDecimals, qint16 nGroupDigits) const override;
    QString FormatDose(double dValue, qint16 nDecimals, qint32 lNumberFormat) const override;

    QDate ReadDate(const QString &sDate) const override;
    QDateTime ReadDateTime(const QString &sDateTime) const override;
    double ReadNumber(const QString &sNumber) const override;
};
