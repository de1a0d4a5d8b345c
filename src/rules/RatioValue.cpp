#include "rules/RatioValue.h"

#include "rules/ReportingUnit.h"

std::optional<DecimalText> RatioOf(const DecimalText &first, const DecimalText &second,
                                   int decimals)
{
    const DecimalText hundred{false, QStringLiteral("100"), {}};
    return QuotientOf(ProductOf(first, hundred), second, decimals);
}

std::optional<DecimalText> ShownMember(double stored, double unitFactor, int decimals)
{
    const std::optional<DecimalText> shown = DecimalOfDouble(InReportingUnit(stored, unitFactor));
    if (!shown)
        return std::nullopt;
    return RoundedNumber(*shown, decimals);
}
