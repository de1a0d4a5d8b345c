#include "platform/desktop/RatioText.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

const QString NoRatio = QStringLiteral("-999");

// The value a result text starts with: digits with the format's decimal separator, before any
// "-" and flags; nothing when the text does not start with a number.
std::optional<double> LeadingValue(const QString &sText, QChar decimalSeparator)
{
    static const QRegularExpression Number(QStringLiteral("^\\s*(-?\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch match = Number.match(sText);
    if (!match.hasMatch())
        return std::nullopt;
    QString sNumber = match.captured(1);
    const QChar other = decimalSeparator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    if (sNumber.contains(other))
        return std::nullopt;
    sNumber.replace(decimalSeparator, QLatin1Char('.'));
    bool bNumber = false;
    const double dValue = sNumber.toDouble(&bNumber);
    return bNumber ? std::optional<double>(dValue) : std::nullopt;
}

} // namespace

QString RatioText(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                  qint32 lNumberFormat)
{
    if (lNumberFormat != 1 && lNumberFormat != 2)
        return NoRatio;
    const QChar separator = lNumberFormat == 1 ? QLatin1Char('.') : QLatin1Char(',');
    const std::optional<double> numerator = LeadingValue(sNumerator, separator);
    const std::optional<double> denominator = LeadingValue(sDenominator, separator);
    if (!numerator || !denominator || *denominator == 0)
        return NoRatio;
    const double dRatio = *numerator / *denominator;
    const int nPlaces = qBound(0, int(nDecimals), 9);
    // Half away from zero, as every result text is rounded.
    const double dScale = std::pow(10.0, nPlaces);
    const double dRounded = std::round(dRatio * dScale) / dScale;
    QString sRatio = QString::number(dRounded, 'f', nPlaces);
    if (lNumberFormat == 2)
        sRatio.replace(QLatin1Char('.'), QLatin1Char(','));
    return sRatio;
}
