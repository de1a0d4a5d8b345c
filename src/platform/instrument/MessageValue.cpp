#include "platform/instrument/MessageValue.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool IsDigit(QChar c, int nBase)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    const QChar lower = c.toLower();
    return nBase == 16 && lower >= QLatin1Char('a') && lower <= QLatin1Char('f');
}

// The digits alone, so that nothing rides along with a number: no blank, no sign but a leading
// "-", no NUL (which would end the text for a C conversion), no other character.
bool AllDigits(QStringView digits, int nBase)
{
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                            [nBase](QChar c) { return IsDigit(c, nBase); });
}

} // namespace

std::optional<qint32> ParseWholeNumber(const QString &sText)
{
    const bool hex = sText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const bool negative = !hex && sText.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(sText).mid(hex ? 2 : negative ? 1 : 0);
    // More digits than any 32-bit number has could overflow the conversion below.
    if (!AllDigits(digits, hex ? 16 : 10) || digits.size() > 12)
        return std::nullopt;
    bool ok = false;
    const qint64 value = hex ? digits.toLongLong(&ok, 16) : sText.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<qint16> ParseShortNumber(const QString &sText)
{
    const std::optional<qint32> value = ParseWholeNumber(sText);
    if (!value || *value < std::numeric_limits<qint16>::min() ||
        *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*value);
}

std::optional<bool> ParseFlag(const QString &sText)
{
    if (sText == QLatin1String("0"))
        return false;
    if (sText == QLatin1String("1"))
        return true;
    return std::nullopt;
}

std::optional<double> ParseDecimal(const QString &sText)
{
    // Digits with an optional "-", decimal point and exponent, as the instrument writes them.
    static const QRegularExpression Form(QRegularExpression::anchoredPattern(
        QStringLiteral("-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]{1,3})?")));
    if (!Form.match(sText).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = sText.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QList<double>> ParseNumberList(const QString &sText)
{
    QList<double> numbers;
    for (const QString &part : sText.split(QLatin1Char(','))) {
        const std::optional<double> number = ParseDecimal(part);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    return numbers;
}

namespace {

// The date and the time of day apart: building a local QDateTime asks the time zone, which
// costs more than reading the text, so the check of a value does without it.
std::optional<std::pair<QDate, QTime>> ParseDateAndTime(const QString &sText)
{
    static const char *const TimeForms[] = {"HH:mm", "HH:mm:ss"};
    const QDate date = QDate::fromString(sText.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    if (sText.size() == 10)
        return std::pair{date, QTime(0, 0)};
    if (sText[10] != QLatin1Char('T'))
        return std::nullopt;
    const QString timeText = sText.mid(11);
    const QTime time = QTime::fromString(timeText, QLatin1String(TimeForms[timeText.size() > 5]));
    if (!time.isValid())
        return std::nullopt;
    return std::pair{date, time};
}

} // namespace

bool IsDateTime(const QString &sText)
{
    return ParseDateAndTime(sText).has_value();
}

std::optional<QDateTime> ParseDateTime(const QString &sText)
{
    const std::optional<std::pair<QDate, QTime>> parts = ParseDateAndTime(sText);
    if (!parts)
        return std::nullopt;
    return QDateTime(parts->first, parts->second);
}

std::optional<ReagentLotItem> ParseLot(const QString &sText)
{
    const QStringList parts = sText.split(QLatin1Char('/'));
    if (parts.size() != 4)
        return std::nullopt;
    const std::optional<qint32> kitID = ParseWholeNumber(parts[0]);
    const std::optional<qint32> reagentLot = ParseWholeNumber(parts[1]);
    const std::optional<qint32> assayLot = ParseWholeNumber(parts[2]);
    const std::optional<qint32> kitLot = ParseWholeNumber(parts[3]);
    if (!kitID || !reagentLot || !assayLot || !kitLot)
        return std::nullopt;
    ReagentLotItem lot;
    lot.KitID = *kitID;
    lot.ReagentLot = *reagentLot;
    lot.AssayLot = *assayLot;
    lot.KitLot = *kitLot;
    return lot;
}
