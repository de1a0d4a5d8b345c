#include "platform/instrument/MessageValue.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <utility>

std::optional<qint32> ParseWholeNumber(const QString &sText)
{
    bool ok = false;
    qint64 value = 0;
    if (sText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = sText.mid(2).toLongLong(&ok, 16);
    else
        value = sText.toLongLong(&ok, 10);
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
