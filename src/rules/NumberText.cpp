/*
 * Parses and writes decimal text in two formats, 1 with a decimal point and comma groups and 2 the
 * reverse, and does exact arithmetic on the digits instead of binary doubles. DecimalText holds a
 * sign, integer digits and fraction digits, and normalized keeps it in one form: no leading zeros,
 * "0" for an empty integer part, and no negative zero. The arithmetic converts to Scaled, works on
 * digit strings and converts back through decimalOf. Conversion to and from double goes through
 * text in format 1.
 */
#include "rules/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

struct Separators
{
    QChar decimal;
    QChar group;
};

// Any other format gives nothing, so every read and write then fails.
std::optional<Separators> separatorsOf(qint32 format)
{
    if (format == 1)
        return Separators{QLatin1Char('.'), QLatin1Char(',')};
    if (format == 2)
        return Separators{QLatin1Char(','), QLatin1Char('.')};
    return std::nullopt;
}

// True for an empty text; ReadNumberText relies on this to accept a missing fraction.
bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Digits with optional groups: the first group has one to three digits, the others three.
bool validIntegerPart(const QString &text, QChar group)
{
    // Examples with ',': "1,234,567" and "1,234" pass. "12,34" fails on its second group,
    // "1234,567" on a four-digit first group, and ",123" or "1,,234" on an empty group.
    const QStringList groups = text.split(group);
    if (groups.size() == 1)
        return allDigits(text);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &digits = groups.at(i);
        const bool sizeOk = i == 0 ? digits.size() >= 1 && digits.size() <= 3 : digits.size() == 3;
        if (!sizeOk || !allDigits(digits))
            return false;
    }
    return true;
}

DecimalText normalized(DecimalText number)
{
    qsizetype zeros = 0;
    // The bound keeps the last digit: "007" becomes "7" and "000" becomes "0". An empty integer
    // skips the loop and becomes "0" below.
    while (zeros < number.integer.size() - 1 && number.integer[zeros] == QLatin1Char('0'))
        ++zeros;
    number.integer.remove(0, zeros);
    if (number.integer.isEmpty())
        number.integer = QStringLiteral("0");
    // Zero with any fraction of zeros, such as "-0.00", loses its sign.
    const bool isZero = number.integer == QLatin1String("0") &&
                        std::all_of(number.fraction.cbegin(), number.fraction.cend(),
                                    [](QChar c) { return c == QLatin1Char('0'); });
    if (isZero)
        number.negative = false;
    return number;
}

// Adds one to the last digit of a digit string.
QString incremented(QString digits)
{
    // Example: "199" becomes "200", and "99" overflows to "100" through the final prefix.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

QString grouped(const QString &digits, QChar group)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits from there to the
        // end: "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

// The arithmetic works on magnitudes: decimal digit strings without leading zeros ("0" for zero),
// the value of a number being its sign, its magnitude and a count of decimals (a scale).
struct Scaled
{
    bool negative = false;
    std::string digits;
    qsizetype scale = 0;
};

std::string withoutLeadingZeros(std::string digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

Scaled scaledOf(const DecimalText &number)
{
    return {number.negative, withoutLeadingZeros((number.integer + number.fraction).toStdString()),
            number.fraction.size()};
}

// digits x 10^zeros.
std::string shifted(const std::string &digits, qsizetype zeros)
{
    // Zero stays "0", so a shifted magnitude never gains a leading zero.
    return digits == "0" ? digits : digits + std::string(std::size_t(zeros), '0');
}

// This compares by length first, which is right only because magnitudes carry no leading zeros.
int compareMagnitudes(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

std::string addMagnitudes(const std::string &a, const std::string &b)
{
    std::string sum;
    int carry = 0;
    // The loop runs on while a carry is left, so "99" + "1" yields "100".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                          (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        sum.push_back(char('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return withoutLeadingZeros(sum);
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string &a, const std::string &b)
{
    std::string difference;
    int borrow = 0;
    // With a < b the last borrow would be lost; callers compare the magnitudes first.
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit =
            a[a.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(char('0' + digit + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return withoutLeadingZeros(difference);
}

std::string multiplyMagnitudes(const std::string &a, const std::string &b)
{
    std::string product(a.size() + b.size(), '0');
    for (std::size_t i = a.size(); i-- > 0;) {
        int carry = 0;
        for (std::size_t j = b.size(); j-- > 0;) {
            const int digit = (product[i + j + 1] - '0') + (a[i] - '0') * (b[j] - '0') + carry;
            product[i + j + 1] = char('0' + digit % 10);
            carry = digit / 10;
        }
        product[i] = char(product[i] + carry);
    }
    return withoutLeadingZeros(product);
}

// The quotient and remainder of a / b for b other than zero, by long division.
std::pair<std::string, std::string> divideMagnitudes(const std::string &a, const std::string &b)
{
    std::string quotient;
    std::string remainder = "0";
    // The remainder always stays below b, so remainder × 10 + digit is below 10b and at most nine
    // subtractions happen, keeping times a single digit character.
    for (const char digit : a) {
        remainder = withoutLeadingZeros(remainder + digit);
        char times = '0';
        while (compareMagnitudes(remainder, b) >= 0) {
            remainder = subtractMagnitudes(remainder, b);
            ++times;
        }
        quotient.push_back(times);
    }
    return {withoutLeadingZeros(quotient), remainder};
}

DecimalText decimalOf(const Scaled &number)
{
    // Leading zeros keep at least one digit before the point. Example: digits "5" with scale 3 pad
    // to "0005", which splits into "0" and "005", that is 0.005.
    const std::string padded =
        std::string(
            std::size_t(std::max<qsizetype>(0, number.scale + 1 - qsizetype(number.digits.size()))),
            '0') +
        number.digits;
    const std::size_t point = padded.size() - std::size_t(number.scale);
    return normalized({number.negative, QString::fromStdString(padded.substr(0, point)),
                       QString::fromStdString(padded.substr(point))});
}

Scaled signedSum(Scaled a, Scaled b)
{
    // Both magnitudes are brought to the larger scale. Example: 1.5 (15, scale 1) plus 0.25 (25,
    // scale 2) gives 150 + 25 = 175 at scale 2, which is 1.75.
    const qsizetype scale = std::max(a.scale, b.scale);
    a.digits = shifted(a.digits, scale - a.scale);
    b.digits = shifted(b.digits, scale - b.scale);
    if (a.negative == b.negative)
        return {a.negative, addMagnitudes(a.digits, b.digits), scale};
    // With different signs, the smaller magnitude is taken from the larger, which keeps its sign.
    // Equal magnitudes give "0", which decimalOf writes without a sign.
    if (compareMagnitudes(a.digits, b.digits) >= 0)
        return {a.negative, subtractMagnitudes(a.digits, b.digits), scale};
    return {b.negative, subtractMagnitudes(b.digits, a.digits), scale};
}

} // namespace

std::optional<DecimalText> ReadNumberText(const QString &text, qint32 format)
{
    const std::optional<Separators> separators = separatorsOf(format);
    if (!separators)
        return std::nullopt;
    QString body = text.trimmed();
    DecimalText number;
    // Only one leading sign is accepted; a second one fails later in the digit checks.
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        number.negative = body.front() == QLatin1Char('-');
        body.remove(0, 1);
    }
    const qsizetype point = body.indexOf(separators->decimal);
    const QString integerPart = point < 0 ? body : body.left(point);
    number.fraction = point < 0 ? QString() : body.mid(point + 1);
    // "5." and ".5" are accepted, while "", "." and a lone sign are refused.
    if (integerPart.isEmpty() && number.fraction.isEmpty())
        return std::nullopt;
    if (!integerPart.isEmpty() && !validIntegerPart(integerPart, separators->group))
        return std::nullopt;
    if (!allDigits(number.fraction))
        return std::nullopt;
    // Group separators are removed only from the integer part; one in the fraction has already
    // failed allDigits, as has a second decimal separator.
    number.integer = QString(integerPart).remove(separators->group);
    return normalized(number);
}

std::optional<QString> WriteNumberText(const DecimalText &number, qint32 format, bool groupDigits)
{
    const std::optional<Separators> separators = separatorsOf(format);
    if (!separators)
        return std::nullopt;
    QString text = number.negative ? QStringLiteral("-") : QString();
    // The number is written as given; the format is the only thing checked.
    text += groupDigits ? grouped(number.integer, separators->group) : number.integer;
    if (!number.fraction.isEmpty())
        text += separators->decimal + number.fraction;
    return text;
}

DecimalText RoundedNumber(const DecimalText &number, int decimals)
{
    DecimalText rounded = number;
    // With no more decimals than asked for, the fraction is padded with zeros: 2.5 at 3 decimals
    // becomes 2.500.
    if (number.fraction.size() <= decimals) {
        rounded.fraction = number.fraction.leftJustified(decimals, QLatin1Char('0'));
        return rounded;
    }
    QString digits = number.integer + number.fraction.left(decimals);
    // Rounding is half up on the magnitude, so a negative number rounds away from zero. Example:
    // 2.345 at 2 decimals gives "234", the next digit is 5, so the result is "235", that is 2.35.
    // 9.96 at 1 decimal gives "100", that is 10.0.
    if (number.fraction[decimals] >= QLatin1Char('5'))
        digits = incremented(digits);
    rounded.integer = digits.left(digits.size() - decimals);
    rounded.fraction = digits.right(decimals);
    return normalized(rounded);
}

std::optional<DecimalText> DecimalOfDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The shortest 'f' text that reads back to the same double is parsed in format 1.
    return ReadNumberText(QString::number(value, 'f', QLocale::FloatingPointShortest), 1);
}

std::optional<double> DoubleOfDecimal(const DecimalText &number)
{
    QString text = number.negative ? QStringLiteral("-") : QString();
    text += number.integer;
    if (!number.fraction.isEmpty())
        text += QLatin1Char('.') + number.fraction;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

DecimalText SumOf(const DecimalText &a, const DecimalText &b)
{
    return decimalOf(signedSum(scaledOf(a), scaledOf(b)));
}

DecimalText DifferenceOf(const DecimalText &a, const DecimalText &b)
{
    // a − b is computed as a + (−b).
    Scaled negated = scaledOf(b);
    negated.negative = !negated.negative;
    return decimalOf(signedSum(scaledOf(a), negated));
}

DecimalText ProductOf(const DecimalText &a, const DecimalText &b)
{
    const Scaled first = scaledOf(a);
    const Scaled second = scaledOf(b);
    // Scales add. Example: 1.5 × 0.25 gives 15 × 25 = 375 at scale 3, which is 0.375.
    return decimalOf({first.negative != second.negative,
                      multiplyMagnitudes(first.digits, second.digits), first.scale + second.scale});
}

std::optional<DecimalText> QuotientOf(const DecimalText &dividend, const DecimalText &divisor,
                                      int decimals)
{
    const Scaled a = scaledOf(dividend);
    const Scaled b = scaledOf(divisor);
    if (b.digits == "0")
        return std::nullopt;
    // a / b x 10^decimals = (A / B) x 10^(b.scale - a.scale + decimals) for the magnitudes A, B.
    const qsizetype exponent = b.scale - a.scale + std::max(0, decimals);
    const std::string numerator = shifted(a.digits, std::max<qsizetype>(0, exponent));
    // A negative exponent scales the divisor instead of the dividend.
    const std::string denominator = shifted(b.digits, std::max<qsizetype>(0, -exponent));
    auto [quotient, remainder] = divideMagnitudes(numerator, denominator);
    // A remainder of at least half the divisor rounds the magnitude up, which rounds halves away
    // from zero.
    if (compareMagnitudes(addMagnitudes(remainder, remainder), denominator) >= 0)
        quotient = addMagnitudes(quotient, "1");
    return decimalOf({a.negative != b.negative, quotient, std::max(0, decimals)});
}

int CompareNumbers(const DecimalText &a, const DecimalText &b)
{
    // The difference is exact and normalized, so equal values give "0" whatever their written
    // scales.
    const Scaled difference = scaledOf(DifferenceOf(a, b));
    if (difference.digits == "0")
        return 0;
    return difference.negative ? -1 : 1;
}
