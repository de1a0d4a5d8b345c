/*
 * Writes a control target through the formatter and turns only the formatter's invalid-value error
 * into "".
 */
#include "components/ControlTargetText.h"

#include "components/ComError.h"
#include "components/Formatter.h"

QString ControlTargetText(const Formatter &formatter, double dValue, qint32 lNumberFormat)
{
    constexpr int SignificantDigits = 15;
    QString sText;
    try {
        sText = formatter.FormatNumber(QString::number(dValue, 'g', SignificantDigits),
                                       lNumberFormat, 1, -1, 0);
    } catch (const ComError &error) {
        if (error.number() != ComError::InvalidValue)
            throw;
        return QString();
    }
    // Strips the group separator ('.' in format 2, otherwise ','), so format 2's "1.234,5" becomes
    // "1234,5".
    return sText.remove(lNumberFormat == 2 ? QLatin1Char('.') : QLatin1Char(','));
}
