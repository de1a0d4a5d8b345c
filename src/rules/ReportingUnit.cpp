/*
 * Converts test values between storage and reporting units, and turns a stored value into the
 * exact decimal, or its text, that is shown for it.
 */
#include "rules/ReportingUnit.h"

#include <algorithm>

double InReportingUnit(double stored, double unitFactor)
{
    return unitFactor == 0 ? stored : stored * unitFactor;
}

double InStorageUnit(double shown, double unitFactor)
{
    return unitFactor == 0 ? shown : shown / unitFactor;
}

std::optional<DecimalText> ShownValue(double stored, const ShownUnit &unit, double rangeFactor)
{
    std::optional<DecimalText> value = DecimalOfDouble(stored);
    // The range factor is applied first, then the unit factor, with a unit factor of 0 read as 1.
    // A factor of exactly 1 is skipped, so the digits stay unchanged. Stored 1.15 with unit factor
    // 3 gives exactly 3.45, which rounds to 3.5 at one decimal.
    for (const double factor : {rangeFactor, unit.factor == 0 ? 1.0 : unit.factor}) {
        const std::optional<DecimalText> decimalFactor = DecimalOfDouble(factor);
        // A NaN or infinity in the value or in either factor gives null.
        if (!value || !decimalFactor)
            return std::nullopt;
        if (factor != 1)
            value = ProductOf(*value, *decimalFactor);
    }
    // Negative decimals count as zero.
    return RoundedNumber(*value, std::max(unit.decimals, 0));
}

std::optional<QString> ShownValueText(double stored, const ShownUnit &unit, qint32 numberFormat,
                                      double rangeFactor)
{
    const std::optional<DecimalText> value = ShownValue(stored, unit, rangeFactor);
    return value ? WriteNumberText(*value, numberFormat, false) : std::nullopt;
}
