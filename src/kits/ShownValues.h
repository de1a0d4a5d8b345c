#pragma once

#include <QString>
#include <QtGlobal>

class Formatter;

// Numbers and texts as the kit and adjustment screens show them.

// The value written plainly in the canonical format, then in the display number format with
// that many decimals (-1 keeps the value's own).
QString ShownNumber(const Formatter &formatter, double dValue, qint16 nDecimals,
                    qint32 lNumberFormat);

// A text read as a number the way a typed field is: blanks skipped, digits up to the first
// character that cannot continue the number, 0 without a digit; rounded to a whole number
// (limited to its range): kit lot numbers.
qint32 LeadingNumber(const QString &sText);
