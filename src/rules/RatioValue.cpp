#include "rules/RatioValue.h"

#include "rules/ReportingUnit.h"

std::optional<DecimalText> RatioOf(const DecimalText &first, const DecimalText &second,
                                   int decimals)
{
    const std::optional<double> numerator = DoubleOfDecimal(first);
    const std::optional<double> denominator = DoubleOfDecimal(second);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    const std::optional<DecimalText> ratio = DecimalOfDouble(*numerator / *denominator * 100);
    if (!ratio)
        return std::nullopt;
    return RoundedNumber(*ratio, decimals);
}

std::optional<DecimalText> ShownMember(double stored, double unitFactor, int decimals)
{
    const std::optional<DecimalText> shown = DecimalOfDouble(InReportingUnit(stored, unitFactor));
    if (!shown)
        return std::nullopt;
    return RoundedNumber(*shown, decimals);
}
