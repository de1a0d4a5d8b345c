#pragma once

#include "rules/NumberText.h"

#include <QString>
#include <optional>

// The value of a ratio as its definition's formula gives it, (first / second) x 100, of its two
// members as they are shown (each in its test's current unit with its decimals), rounded half
// away from zero to the smaller of their decimals. The store keeps this number, and the review
// screen, the reports and the LIS show it: one rule, so they cannot differ. The division is exact
// in decimal, so a ratio that ends on a 5 rounds up as written (3.28 / 12.80 x 100 = 25.625
// gives 25.63). Null when the second member shows zero.
std::optional<DecimalText> RatioOf(const DecimalText &first, const DecimalText &second,
                                   int decimals);

// A member's value as it is shown: in the unit chosen for its test, with its decimals.
std::optional<DecimalText> ShownMember(double stored, double unitFactor, int decimals);

// Why a ratio shows an error in place of a value.
enum class RatioFault {
    MemberWithoutValue, // state 10
    ZeroDenominator,    // state 15
    NotValid,           // any other state than 20, or members shown in different units
};

// The fault of a stored ratio in this state (20 computed, 10 a member without value, 15 a zero
// denominator, 16 members in different units) over members shown in these units; none when its
// value is to be worked out from the members as shown. Results review and the reports ask this
// one rule, so a ratio the screen shows as an error is an error on paper too.
std::optional<RatioFault> RatioFaultOf(qint32 state, const QString &numeratorUnits,
                                       const QString &denominatorUnits);
