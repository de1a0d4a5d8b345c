#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

// The rules of the reference-range page that need no window: the check of the seven rows and
// the unit conversion.

inline constexpr qint32 RangeRowCount = 7;
// A limit the operator left blank, as stored and as the canonical text.
inline constexpr double NoLimit = -1;

// The canonical limit texts (number format 1, the test's decimals) of the rows, "-1" for blank.
struct RangeLimits
{
    std::array<QString, RangeRowCount> low;
    std::array<QString, RangeRowCount> high;
};

// What the page showed of a limit: its canonical text ("-1" blank) and the stored value it came
// from (NoLimit for a blank box).
struct ShownLimit
{
    QString canonical = QStringLiteral("-1");
    double stored = NoLimit;
};

struct ShownLimits
{
    std::array<ShownLimit, RangeRowCount> low;
    std::array<ShownLimit, RangeRowCount> high;
};

// A row as the operator left it. The check may change it: blank limits of row 0 become "0", and
// the high operator of a row with a low limit only is cleared.
struct RangeRowInput
{
    QString low;
    QString high;
    qint32 lowOperator = 0;
    qint32 highOperator = 0;
};

enum class RangeField { Low, High };

// Why the check stopped: the row, the box to put the focus in (its whole text selected when
// selectAll), and the message's text number.
struct RangeFailure
{
    qint32 row;
    RangeField field;
    bool selectAll;
    qint32 lText;
};

namespace RangeRules {
inline constexpr qint32 HighNotAboveLowText = 325;
inline constexpr qint32 HighWithoutLowText = 1345;
inline constexpr qint32 LowWithoutOperatorText = 1346;
inline constexpr qint32 NotANumberText = 434;

// Checks the rows from 0 up and stops at the first failure; fills the limits on the way.
// formatLimit turns a typed limit into its canonical text and raises ComError for a text that
// is not a number.
std::optional<RangeFailure> Validate(std::array<RangeRowInput, RangeRowCount> &rows,
                                     const std::function<QString(const QString &)> &formatLimit,
                                     RangeLimits &limits);

// Direction -1: shown to stored (divide by the factor); any other: stored to shown (multiply).
// A value of exactly -1 (no limit) and a factor of 0 pass unchanged.
double ConvertUnits(double dValue, qint16 nDirection, double dFactor);

// The value to store for a limit the check left as sCanonical. A limit whose canonical text is
// what the page showed keeps its stored value: shown in another unit it was rounded to the
// test's decimals, and writing that back would move it. A changed one is the typed decimal in
// the storage unit, which shows again as typed.
double StoredLimit(const QString &sCanonical, const ShownLimit &shown, double dFactor);

// Whether a typed limit reads as a number before any conversion: an optional sign, then digits
// with "." and "," between or around them.
bool IsNumberText(const QString &sText);
} // namespace RangeRules
