/*
 * Works out a ratio's value and its members' shown values as exact decimal text, and maps a stored
 * ratio state and its members' units to the fault shown in place of a value.
 */
#include "rules/RatioValue.h"

#include "rules/ReportingUnit.h"

std::optional<DecimalText> RatioOf(const DecimalText &first, const DecimalText &second,
                                   int decimals)
{
    const DecimalText hundred{false, QStringLiteral("100"), {}};
    // Multiplying by 100 before dividing keeps the product exact, so only QuotientOf rounds: 3.28
    // x 100 = 328.00, and 328.00 / 12.80 at two decimals gives 25.63.
    return QuotientOf(ProductOf(first, hundred), second, decimals);
}

std::optional<DecimalText> ShownMember(double stored, double unitFactor, int decimals)
{
    // A converted value that is NaN or infinite gives null rather than a number.
    const std::optional<DecimalText> shown = DecimalOfDouble(InReportingUnit(stored, unitFactor));
    if (!shown)
        return std::nullopt;
    return RoundedNumber(*shown, decimals);
}

std::optional<RatioFault> RatioFaultOf(qint32 state, const QString &numeratorUnits,
                                       const QString &denominatorUnits)
{
    constexpr qint32 Computed = 20;
    constexpr qint32 MemberWithoutValue = 10;
    constexpr qint32 ZeroDenominator = 15;
    if (state == MemberWithoutValue)
        return RatioFault::MemberWithoutValue;
    if (state == ZeroDenominator)
        return RatioFault::ZeroDenominator;
    // Only state 20 with equal units on both members gives no fault; state 16 and any other
    // unlisted state give NotValid.
    if (state != Computed || numeratorUnits != denominatorUnits)
        return RatioFault::NotValid;
    return std::nullopt;
}
