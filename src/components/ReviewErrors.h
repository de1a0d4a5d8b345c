#pragma once

#include <QtGlobal>

// The numbers the results review screen reports its failures under; the displayed sample goes
// into the addition of a ratio's.
namespace ReviewError {

// A sample, or a step through its results, failed on a record object's answer.
inline constexpr qint32 DisplayFailedNumber = static_cast<qint32>(0x80047CB1u);
// The results of the sample could not be read or a row of them not added.
inline constexpr qint32 ResultsNotShown = static_cast<qint32>(0x80047F3Cu);
// A numerator or denominator of a ratio could not be found or shown.
inline constexpr qint32 RatioMemberNotShown = static_cast<qint32>(0x80047F3Du);
// The row of a ratio could not be added.
inline constexpr qint32 RatioRowNotShown = static_cast<qint32>(0x80047F3Eu);
// The ratio's value could not be computed from its members.
inline constexpr qint32 RatioNotComputed = static_cast<qint32>(0x80047F39u);
// A member of the ratio has no value (ratio state 10).
inline constexpr qint32 RatioMemberWithoutValue = static_cast<qint32>(0x80047F3Au);
// The ratio's denominator is zero (ratio state 15).
inline constexpr qint32 RatioZeroDenominator = static_cast<qint32>(0x80047F40u);
// Any other ratio that cannot be shown: its results are not final or their units differ.
inline constexpr qint32 RatioNotValid = static_cast<qint32>(0x80047F3Bu);

} // namespace ReviewError
