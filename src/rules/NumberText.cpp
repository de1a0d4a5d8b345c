#include "rules/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

struct Separators
{
    QChar decimal;
    QChar group;
};

std::optional<Separators> separatorsOf(qint32 format)
{
    if (format == 1)
        return Separators{QLatin1Char('.'), QLatin1Char(',')};
    if (format == 2)
        return Separators{QLatin1Char(','), QLatin1Char('.')};
    return std::nullopt;
}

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
    while (zeros < number.integer.size() - 1 && number.integer[zeros] == QLatin1Char('0'))
        ++zeros;
    number.integer.remove(0, zeros);
    if (number.integer.isEmpty())
        number.integer = QStringLiteral("0");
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
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

} // namespace

std::optional<DecimalText> ReadNumberText(const QString &text, qint32 format)
{
    const std::optional<Separators> separators = separatorsOf(format);
    if (!separators)
        return std::nullopt;
    QString body = text.trimmed();
    DecimalText number;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        number.negative = body.front() == QLatin1Char('-');
        body.remove(0, 1);
    }
    const qsizetype point = body.indexOf(separators->decimal);
    const QString integerPart = point < 0 ? body : body.left(point);
    number.fraction = point < 0 ? QString() : body.mid(point + 1);
    if (integerPart.isEmpty() && number.fraction.isEmpty())
        return std::nullopt;
    if (!integerPart.isEmpty() && !validIntegerPart(integerPart, separators->group))
        return std::nullopt;
    if (!allDigits(number.fraction))
        return std::nullopt;
    number.integer = QString(integerPart).remove(separators->group);
    return normalized(number);
}

std::optional<QString> WriteNumberText(const DecimalText &number, qint32 format, bool groupDigits)
{
    const std::optional<Separators> separators = separatorsOf(format);
    if (!separators)
        return std::nullopt;
    QString text = number.negative ? QStringLiteral("-") : QString();
    text += groupDigits ? grouped(number.integer, separators->group) : number.integer;
    if (!number.fraction.isEmpty())
        text += separators->decimal + number.fraction;
    return text;
}

DecimalText RoundedNumber(const DecimalText &number, int decimals)
{
    DecimalText rounded = number;
    if (number.fraction.size() <= decimals) {
        rounded.fraction = number.fraction.leftJustified(decimals, QLatin1Char('0'));
        return rounded;
    }
    QString digits = number.integer + number.fraction.left(decimals);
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
