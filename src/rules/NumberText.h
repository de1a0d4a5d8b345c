#pragma once

#include <QString>
#include <optional>

// A decimal number kept as its digits, so that converting between formats never changes a
// digit: "1234.50" stays "1234.50" (not 1234.5), whatever its size.
struct DecimalText
{
    bool negative = false;
    QString integer;  // digits without leading zeros; "0" for zero
    QString fraction; // digits after the decimal separator, as many as were given
};

// Number format 1 "1,234.56" or 2 "1.234,56". Digit groups are optional, but groups after the
// first must have three digits. Null for a text that is no number in that format, or for an
// unknown format code.
std::optional<DecimalText> ReadNumberText(const QString &text, qint32 format);
// Null for an unknown format code.
std::optional<QString> WriteNumberText(const DecimalText &number, qint32 format, bool grouped);
// Exactly `decimals` decimals, rounded half away from zero.
DecimalText RoundedNumber(const DecimalText &number, int decimals);
// The shortest decimal text that reads back as the same double; null for NaN and infinities.
std::optional<DecimalText> DecimalOfDouble(double value);
// Null when the number does not fit a double.
std::optional<double> DoubleOfDecimal(const DecimalText &number);

// Exact arithmetic: no digit is lost, whatever the sizes. A sum or difference keeps the larger
// count of decimals of the two, a product their total.
DecimalText SumOf(const DecimalText &a, const DecimalText &b);
DecimalText DifferenceOf(const DecimalText &a, const DecimalText &b);
DecimalText ProductOf(const DecimalText &a, const DecimalText &b);
// The exact quotient rounded half away from zero to `decimals` decimals; null for a divisor of
// zero.
std::optional<DecimalText> QuotientOf(const DecimalText &dividend, const DecimalText &divisor,
                                      int decimals);
// Below zero when a < b, zero when they are equal (whatever their decimals), above zero when
// a > b.
int CompareNumbers(const DecimalText &a, const DecimalText &b);
