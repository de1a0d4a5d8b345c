#pragma once

#include "rules/NumberText.h"

#include <QString>
#include <optional>

// A test's values are stored in its default unit and shown in the unit chosen for it:
// shown = stored x factor. A factor of 0 is a test whose unit was never chosen; its values are
// shown as stored.
double InReportingUnit(double stored, double unitFactor);
double InStorageUnit(double shown, double unitFactor);

// How the values of a test are shown: the factor of its current unit and its decimals.
struct ShownUnit
{
    double factor = 0;
    qint32 decimals = 0;
};

// A value of a test (a result, a control target, a limit) as every screen, printout and record
// gives it: the stored value in the current unit, times the result's range factor for a range
// limit, multiplied in decimal on the numbers as written and rounded half away from zero to the
// test's decimals. 1.15 x 3 is 3.45 and shows 3.5 at one decimal, where the double product
// (3.4499999999999997) would show 3.4. Null for a value that is no number.
std::optional<DecimalText> ShownValue(double stored, const ShownUnit &unit, double rangeFactor = 1);
// The same written in number format 1 or 2, without digit groups; null also for another format.
std::optional<QString> ShownValueText(double stored, const ShownUnit &unit, qint32 numberFormat,
                                      double rangeFactor = 1);
