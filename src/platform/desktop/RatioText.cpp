#include "platform/desktop/RatioText.h"

#include "rules/RatioValue.h"

#include <QRegularExpression>
#include <optional>

namespace {

// The number a result text starts with, before any "-" and flags; nothing when the text does
// not start with a number of the format.
std::optional<DecimalText> LeadingValue(const QString &sText, qint32 lNumberFormat)
{
    static const QRegularExpression Number(QStringLiteral("^\\s*(-?\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch match = Number.match(sText);
    if (!match.hasMatch())
        return std::nullopt;
    return ReadNumberText(match.captured(1), lNumberFormat);
}

} // namespace

QString RatioText(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                  qint32 lNumberFormat)
{
    const std::optional<DecimalText> numerator = LeadingValue(sNumerator, lNumberFormat);
    const std::optional<DecimalText> denominator = LeadingValue(sDenominator, lNumberFormat);
    if (!numerator || !denominator)
        return NoRatioText;
    const std::optional<DecimalText> ratio =
        RatioOf(*numerator, *denominator, qBound(0, int(nDecimals), 9));
    if (!ratio)
        return NoRatioText;
    return WriteNumberText(*ratio, lNumberFormat, false).value_or(NoRatioText);
}
