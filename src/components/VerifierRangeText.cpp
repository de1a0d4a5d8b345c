/*
 * Formats a verifier's low and high limits with DisplayText::Number and joins them with "-".
 */
#include "components/VerifierRangeText.h"

#include "components/DisplayText.h"

QString VerifierRangeText(const DisplayText &shown, double dLow, double dHigh)
{
    // Both limits get the same decimals argument, so neither is rounded differently from the
    // other.
    constexpr qint16 OwnDecimals = -1;
    return shown.Number(dLow, OwnDecimals) + QLatin1Char('-') + shown.Number(dHigh, OwnDecimals);
}
