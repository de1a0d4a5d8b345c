/*
 * Converts dates, times and numbers between values and display text. A value that does not read or
 * an unknown format code throws ComError::InvalidValue with a readable description. Each public
 * method first reads its input into a QDate, QTime or DecimalText through the helpers below, then
 * writes it in the target format. The Read methods always read date and number text in format 1.
 */
#include "platform/services/DisplayFormatter.h"

#include "components/ComError.h"
#include "platform/services/DateText.h"
#include "rules/NumberText.h"

namespace {

[[noreturn]] void invalid(const QString &description)
{
    throw ComError(ComError::InvalidValue, QStringLiteral("Formatter"), description);
}

QString shown(const QVariant &value)
{
    // A value that converts to text is quoted in the message; otherwise only its type name is
    // shown.
    return value.canConvert<QString>() ? QLatin1Char('"') + value.toString() + QLatin1Char('"')
                                       : QString::fromLatin1(value.typeName());
}

QDate dateOf(const QVariant &value, qint32 format)
{
    std::optional<QDate> date;
    // Only a QDate, the date part of a QDateTime, or text in the given format is taken. Any other
    // type, a null date or text that does not read throws.
    switch (value.typeId()) {
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        break;
    case QMetaType::QString:
        date = ReadDateText(value.toString(), format);
        break;
    default:
        break;
    }
    if (!date || !date->isValid())
        invalid(
            QStringLiteral("%1 is not a date in date format %2.").arg(shown(value)).arg(format));
    return *date;
}

QTime timeOf(const QVariant &value)
{
    std::optional<QTime> time;
    // Text may be in either time format, with or without seconds, whatever format the caller will
    // write in.
    switch (value.typeId()) {
    case QMetaType::QTime:
        time = value.toTime();
        break;
    case QMetaType::QDateTime:
        time = value.toDateTime().time();
        break;
    case QMetaType::QString:
        time = ReadTimeText(value.toString());
        break;
    default:
        break;
    }
    if (!time || !time->isValid())
        invalid(QStringLiteral("%1 is not a time of day.").arg(shown(value)));
    return *time;
}

QString dateText(QDate date, qint32 format)
{
    const std::optional<QString> text = WriteDateText(date, format);
    if (!text)
        invalid(QStringLiteral("Date format %1 does not exist.").arg(format));
    return *text;
}

QString timeText(QTime time, qint32 format)
{
    const std::optional<QString> text = WriteTimeText(time, format);
    if (!text)
        invalid(QStringLiteral("Time format %1 does not exist.").arg(format));
    return *text;
}

QString numberText(const DecimalText &number, qint32 format, bool grouped)
{
    const std::optional<QString> text = WriteNumberText(number, format, grouped);
    if (!text)
        invalid(QStringLiteral("Number format %1 does not exist.").arg(format));
    return *text;
}

// FormatNumber passes -1 as lowest, where -1 means no rounding; FormatDose passes 0, so a dose is
// always rounded.
void checkDecimals(qint16 decimals, qint16 lowest)
{
    if (decimals < lowest)
        invalid(QStringLiteral("%1 is not a count of decimals.").arg(decimals));
}

DecimalText numberOf(const QString &text, qint32 format)
{
    const std::optional<DecimalText> number = ReadNumberText(text, format);
    if (!number)
        invalid(
            QStringLiteral("\"%1\" is not a number in number format %2.").arg(text).arg(format));
    return *number;
}

} // namespace

QString DisplayFormatter::FormatDate(const QVariant &vDate, qint32 lFromFormat,
                                     qint32 lToFormat) const
{
    return dateText(dateOf(vDate, lFromFormat), lToFormat);
}

QString DisplayFormatter::FormatTime(const QVariant &vTime, qint32 lTimeFormat) const
{
    return timeText(timeOf(vTime), lTimeFormat);
}

QString DisplayFormatter::FormatDateTime(const QVariant &vTime, const QVariant &vDate,
                                         qint32 lTimeFormat, qint32 lDateFormatOfText,
                                         qint32 lTargetDateFormat) const
{
    // The date is written first, then one blank, then the time.
    const QString date = dateText(dateOf(vDate, lDateFormatOfText), lTargetDateFormat);
    return date + QLatin1Char(' ') + timeText(timeOf(vTime), lTimeFormat);
}

QString DisplayFormatter::FormatNumber(const QString &sNumber, qint32 lToFormat, qint32 lFromFormat,
                                       qint16 nDecimals, qint16 nGroupDigits) const
{
    checkDecimals(nDecimals, -1);
    DecimalText number = numberOf(sNumber, lFromFormat);
    // With nDecimals -1 the number keeps its own decimals; nGroupDigits only switches grouping on
    // or off.
    if (nDecimals >= 0)
        number = RoundedNumber(number, nDecimals);
    return numberText(number, lToFormat, nGroupDigits != 0);
}

QString DisplayFormatter::FormatDose(double dValue, qint16 nDecimals, qint32 lNumberFormat) const
{
    checkDecimals(nDecimals, 0);
    // A double that DecimalOfDouble cannot turn into decimal text is refused.
    const std::optional<DecimalText> number = DecimalOfDouble(dValue);
    if (!number)
        invalid(QStringLiteral("%1 is not a number.").arg(dValue));
    return numberText(RoundedNumber(*number, nDecimals), lNumberFormat, false);
}

QDate DisplayFormatter::ReadDate(const QString &sDate) const
{
    // Always format 1 (M/d/yyyy), whatever date format is on display.
    return dateOf(sDate, 1);
}

QDateTime DisplayFormatter::ReadDateTime(const QString &sDateTime) const
{
    const QString trimmed = sDateTime.trimmed();
    // Split at the first blank: "1/5/2024 3:07 PM" gives the date "1/5/2024" and the time "3:07
    // PM", which reads with h:mm AP.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        invalid(QStringLiteral("\"%1\" is not a date and time.").arg(sDateTime));
    const QDate date = dateOf(trimmed.left(blank), 1);
    return QDateTime(date, timeOf(trimmed.mid(blank + 1)));
}

double DisplayFormatter::ReadNumber(const QString &sNumber) const
{
    // The text is read in format 1, and a value that DoubleOfDecimal cannot give as a double
    // throws.
    const std::optional<double> value = DoubleOfDecimal(numberOf(sNumber, 1));
    if (!value)
        invalid(QStringLiteral("\"%1\" is too large a number.").arg(sNumber));
    return *value;
}
