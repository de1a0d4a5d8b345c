/*
 * Turns numbers into the text the kit screens show, and reads a whole number back from a shown
 * text. ShownNumber writes the double plainly first and then lets the session Formatter lay it
 * out.
 */
#include "kits/ShownValues.h"

#include "components/ComError.h"
#include "components/Formatter.h"
#include "rules/NumberText.h"

#include <cmath>
#include <limits>

QString ShownNumber(const Formatter &formatter, double dValue, qint16 nDecimals,
                    qint32 lNumberFormat)
{
    const std::optional<DecimalText> decimal = DecimalOfDouble(dValue);
    const std::optional<QString> plain =
        decimal ? WriteNumberText(*decimal, 1, false) : std::nullopt;
    // A value that DecimalOfDouble or WriteNumberText cannot write raises InvalidValue, with the
    // value in the message.
    if (!plain)
        throw ComError(ComError::InvalidValue, QStringLiteral("ShownNumber"),
                       QStringLiteral("%1 cannot be shown as a number.").arg(dValue));
    return formatter.FormatNumber(*plain, lNumberFormat, 1, nDecimals, 0);
}

qint32 LeadingNumber(const QString &sText)
{
    QString digits;
    bool point = false;
    // For " 12.6kit", the digits are "12.6", which rounds to 13; a second point or a non-ASCII
    // digit ends the scan, and text with no digits reads as 0.
    for (const QChar c : sText) {
        if (c == QLatin1Char(' '))
            continue;
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
        else if (c == QLatin1Char('.') && !point)
            point = true, digits.append(c);
        else
            break;
    }
    const double value = std::round(digits.toDouble());
    return qint32(std::clamp<double>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}
