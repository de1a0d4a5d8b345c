/*
 * Reads and writes the four kit bar codes. Read checks the position, the length and the check
 * digit, then hands the code to the field reader of that position. Kit positions 1 to 3 start with
 * the three-digit kit lot, which Read fills in itself, while the adjustor code carries its kit lot
 * after the test code. Compose builds the text back from the fields and appends CheckDigit.
 * WhyRefused retries Read at the other kit positions, so it can name a code of another box before
 * it looks at the check digit.
 */
#include "rules/KitBarcode.h"

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype TestCodeWidth = 4;
constexpr QChar Padding = QLatin1Char('-');
constexpr double CountsUnit = 100;
constexpr double InterceptUnit = 100;
constexpr qint16 MaxSlopeWindow = 50;
constexpr qint16 MaxReplicates = 4;
constexpr qint32 CenturyStart = 2000;

// The weight of a character in the check digit: digits 0 to 9, capitals 10 to 35, and anything
// else 36.
qint32 CharValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return c.unicode() - 'A' + 10;
    return 36; // the padding
}

// The number in the digits at [from, from + count); -1 when one is not a digit.
qint32 Digits(const QString &code, qsizetype from, qsizetype count)
{
    // The range must lie inside code; Read's length check ensures this. Reading five digits at
    // most keeps the value within qint32.
    qint32 value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = code.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString Padded(qint32 value, qint32 width)
{
    // The width is a minimum, so a value wider than its field makes the code longer rather than
    // being cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// "TSH-": capitals and digits, then only padding, at least one character.
std::optional<QString> TestCode(const QString &code)
{
    // Example: "TSH-" gives length 3 and "TSH". "T-S-" fails because only padding may follow the
    // first padding, and "-TSH" gives length 0 and is refused.
    const QString field = code.left(TestCodeWidth);
    qsizetype length = field.indexOf(Padding);
    if (length < 0)
        length = TestCodeWidth;
    if (length == 0)
        return std::nullopt;
    for (qsizetype i = 0; i < TestCodeWidth; ++i) {
        const QChar c = field.at(i);
        const bool inName = i < length;
        const bool nameChar = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                              (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (inName ? !nameChar : c != Padding)
            return std::nullopt;
    }
    return field.left(length);
}

bool InLot(qint32 value, qint32 max)
{
    return value >= 1 && value <= max;
}

std::optional<KitBarcode> ReadAdjustor(const QString &code)
{
    KitBarcode fields;
    const std::optional<QString> test = TestCode(code);
    // Adjustor layout: test code 0–3, kit lot 4–6, adjustor lot 7–11, intercept limit 12–13, then
    // the check digit, 15 characters in all.
    const qint32 kitLot = Digits(code, 4, 3);
    const qint32 adjustorLot = Digits(code, 7, 5);
    const qint32 intercept = Digits(code, 12, 2);
    // Both lots must be at least 1, while an intercept field of "00" is accepted.
    if (!test || !InLot(kitLot, 999) || !InLot(adjustorLot, 32767) || intercept < 0)
        return std::nullopt;
    fields.testName = *test;
    fields.kitLot = qint16(kitLot);
    fields.adjustorLot = qint16(adjustorLot);
    // The intercept limit is held in units of 100 CPS: "25" reads as 2500.
    fields.interceptLimit = intercept * InterceptUnit;
    return fields;
}

std::optional<KitBarcode> ReadKit1(const QString &code)
{
    KitBarcode fields;
    // Kit code 1 layout: kit lot 0–2, expiry as yyMMdd at 3–8, model at 9, replicates at 10, then
    // the check digit.
    const qint32 year = Digits(code, 3, 2);
    const qint32 month = Digits(code, 5, 2);
    const qint32 day = Digits(code, 7, 2);
    const qint32 model = Digits(code, 9, 1);
    const qint32 replicates = Digits(code, 10, 1);
    if (year < 0 || month < 0 || day < 0 || model < 1 || model > 4 || replicates < 1 ||
        replicates > MaxReplicates)
        return std::nullopt;
    // The year is always taken as 2000 to 2099. A day that does not exist, such as month 13 or 30
    // February, makes the QDate invalid and refuses the code.
    fields.expiration = QDate(CenturyStart + year, month, day);
    if (!fields.expiration.isValid())
        return std::nullopt;
    fields.model = qint16(model);
    fields.replicates = qint16(replicates);
    return fields;
}

std::optional<KitBarcode> ReadKit2(const QString &code)
{
    KitBarcode fields;
    // Kit code 2 layout: kit lot 0–2, test lot 3–5, reagent lot 6–8, slope window 9–10 (1 to 50
    // percent).
    const qint32 testLot = Digits(code, 3, 3);
    const qint32 reagentLot = Digits(code, 6, 3);
    const qint32 window = Digits(code, 9, 2);
    if (!InLot(testLot, 999) || !InLot(reagentLot, 999) || !InLot(window, MaxSlopeWindow))
        return std::nullopt;
    fields.testLot = qint16(testLot);
    fields.reagentLot = qint16(reagentLot);
    fields.slopeWindow = qint16(window);
    return fields;
}

std::optional<KitBarcode> ReadKit3(const QString &code)
{
    KitBarcode fields;
    const qint32 low = Digits(code, 3, 4);
    const qint32 high = Digits(code, 7, 4);
    // The low counts must be at least 1, while the high counts may be 0. Both are held in units of
    // 100 CPS: "0123" reads as 12300.
    if (low < 1 || high < 0)
        return std::nullopt;
    fields.lowCPS = qint32(low * CountsUnit);
    fields.highCPS = qint32(high * CountsUnit);
    return fields;
}

} // namespace

namespace KitBarcodes {

bool TwoAdjustors(qint16 model)
{
    constexpr std::array<qint16, 5> twoLevelModels = {1, 2, 10, 26, 27};
    return std::find(twoLevelModels.cbegin(), twoLevelModels.cend(), model) !=
           twoLevelModels.cend();
}

QChar CheckDigit(qint16 position, QStringView body)
{
    // Example: position 1 with body "12" gives 3 + 1 × 1 + 3 × 2 = 10, and (10 − 0) % 10 = 0, so
    // the digit is '0'. At the kit positions the same body always gets a different digit at each
    // position, because 3 × 1, 3 × 2 and 3 × 3 are never multiples of 10.
    qint32 sum = 3 * position;
    for (qsizetype i = 0; i < body.size(); ++i)
        sum += (i % 2 == 0 ? 1 : 3) * CharValue(body.at(i));
    return QChar(u'0' + (10 - sum % 10) % 10);
}

std::optional<KitBarcode> Read(const QString &code, qint16 position)
{
    const qsizetype length = position == 0 ? AdjustorLength : KitLength;
    // The length test comes before back() and left(), so neither runs on a code of the wrong
    // length, including an empty one.
    if (position < 0 || position > 3 || code.size() != length ||
        code.back() != CheckDigit(position, QStringView(code).left(length - 1)))
        return std::nullopt;
    std::optional<KitBarcode> fields;
    switch (position) {
    case 0:
        // The adjustor code returns at once: its kit lot does not sit at the start.
        return ReadAdjustor(code);
    case 1:
        fields = ReadKit1(code);
        break;
    case 2:
        fields = ReadKit2(code);
        break;
    default:
        fields = ReadKit3(code);
        break;
    }
    // Kit codes 1 to 3 carry the kit lot at characters 0–2.
    const qint32 kitLot = Digits(code, 0, 3);
    if (!fields || !InLot(kitLot, 999))
        return std::nullopt;
    fields->position = position;
    fields->kitLot = qint16(kitLot);
    return fields;
}

qint32 WhyRefused(const QString &code, qint16 position)
{
    // Only kit positions 1 to 3 are tried, so a good adjustor code is never named as another box.
    // A match here wins before the check digit is looked at.
    for (qint16 other = 1; other <= 3; ++other) {
        if (other != position && Read(code, other))
            return KitBarcodeResult::CodeOfBox(other);
    }
    const qsizetype length = position == 0 ? AdjustorLength : KitLength;
    // Only a code of the right length made of digits, capitals and padding is reported as
    // BadCheckDigit. Anything else is Refused, including a code whose check digit fits but one of
    // whose fields is out of range.
    const bool wellFormed =
        code.size() == length && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == Padding;
        });
    if (wellFormed && code.back() != CheckDigit(position, QStringView(code).left(length - 1)))
        return KitBarcodeResult::BadCheckDigit;
    return KitBarcodeResult::Refused;
}

QString Compose(const KitBarcode &fields)
{
    QString body;
    switch (fields.position) {
    case 0:
        // A test name longer than four characters is cut, and a shorter one is padded with '-'.
        // The intercept limit is divided by 100 and truncated toward zero.
        body = fields.testName.leftJustified(TestCodeWidth, Padding, true) +
               Padded(fields.kitLot, 3) + Padded(fields.adjustorLot, 5) +
               Padded(qint32(fields.interceptLimit / InterceptUnit), 2);
        break;
    case 1:
        // Only years 2000 to 2099 read back to the same date.
        body = Padded(fields.kitLot, 3) + fields.expiration.toString(QStringLiteral("yyMMdd")) +
               Padded(fields.model, 1) + Padded(fields.replicates, 1);
        break;
    case 2:
        body = Padded(fields.kitLot, 3) + Padded(fields.testLot, 3) + Padded(fields.reagentLot, 3) +
               Padded(fields.slopeWindow, 2);
        break;
    default:
        body = Padded(fields.kitLot, 3) + Padded(qint32(fields.lowCPS / CountsUnit), 4) +
               Padded(qint32(fields.highCPS / CountsUnit), 4);
        break;
    }
    return body + CheckDigit(fields.position, body);
}

} // namespace KitBarcodes
