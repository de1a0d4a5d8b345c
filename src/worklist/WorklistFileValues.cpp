/*
 * Converts worklist-file values to and from text. The writers give integers, shortest doubles,
 * birth dates that are written only when reading them back gives the same date, and quoted texts.
 * The readers split a line into fields and turn fields into numbers, kinds and dates. ScanNumber
 * feeds ValueOf, and LeadingNumber, LeadingInteger and KindNumber are built on it. Encodes and
 * FirstUnencodable check a text against WorklistFileLayout::CodePage for TextProblem. Failures go
 * through WorklistFileError::Raise, with a description naming the field.
 */
#include "worklist/WorklistFileValues.h"

#include "components/ComError.h"
#include "components/Formatter.h"
#include "components/WorklistErrors.h"
#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileLayout.h"

#include <QLocale>
#include <QStringEncoder>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace WorklistFileValues {

namespace {

// Only space, tab and line feed count as blanks, so a carriage return or any other whitespace ends
// a number scan.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsExponentMark(QChar c)
{
    // D and d mark an exponent just as E and e do, and the exponent is rewritten with "e", so
    // "1D3" scans as "1e3", that is 1000.
    return c == u'e' || c == u'E' || c == u'd' || c == u'D';
}

// number holds the sign, digits, point and exponent in a form from_chars takes. found is set only
// once a mantissa digit is seen. end is the index just past the last character taken.
struct NumberScan
{
    QString number;
    bool found = false;
    qsizetype end = 0;
};

// Collects the number at the start of the text; with skipBlanks, blanks anywhere are passed over.
NumberScan ScanNumber(QStringView text, bool skipBlanks)
{
    NumberScan scan;
    qsizetype i = 0;
    // With skipBlanks, every peek also consumes the blanks before the next character, so " 1 2"
    // scans as "12".
    const auto peek = [&]() -> QChar {
        while (skipBlanks && i < text.size() && IsBlank(text[i]))
            ++i;
        return i < text.size() ? text[i] : QChar();
    };
    const auto takeSign = [&](QString &into) {
        const QChar sign = peek();
        if (sign == u'-' || sign == u'+') {
            into += sign;
            ++i;
        }
    };
    takeSign(scan.number);
    bool point = false;
    // At most one point is taken, so "1.2.3" gives "1.2". A lone "." or sign takes no digit and
    // leaves found false.
    for (QChar c = peek(); IsDigit(c) || (c == u'.' && !point); c = peek()) {
        point = point || c == u'.';
        scan.found = scan.found || IsDigit(c);
        scan.number += c;
        ++i;
    }
    const qsizetype mantissaEnd = i;
    // An exponent is tried only after a mantissa digit. If no digit follows the mark and its sign,
    // i goes back to mantissaEnd, so "5e+" ends after the 5 and reads as 5.
    if (scan.found && IsExponentMark(peek())) {
        ++i;
        QString exponent(QStringLiteral("e"));
        takeSign(exponent);
        bool digits = false;
        for (QChar c = peek(); IsDigit(c); c = peek()) {
            exponent += c;
            digits = true;
            ++i;
        }
        if (digits)
            scan.number += exponent;
        else
            i = mantissaEnd;
    }
    scan.end = i;
    return scan;
}

QString Quoted(QStringView text)
{
    return QLatin1Char('"') + text.toString() + QLatin1Char('"');
}

double ValueOf(const NumberScan &scan, QStringView text, const char *label)
{
    // A text with no leading digit, the empty text included, reads as 0 rather than failing.
    if (!scan.found)
        return 0.0;
    // The scan collected only ASCII digits, signs, points and "e", so the Latin-1 copy loses
    // nothing. from_chars does not take a leading "+", so the "+" is dropped.
    QByteArray number = scan.number.toLatin1();
    if (number.startsWith('+'))
        number.remove(0, 1);
    double value = 0.0;
    if (std::from_chars(number.cbegin(), number.cend(), value).ec == std::errc())
        return value;
    // Out of range: too large is an overflow, too small is zero.
    bool ok = false;
    if (std::isinf(QLocale::c().toDouble(scan.number, &ok)))
        WorklistFileError::Raise(WorklistFileError::Overflow,
                                 QStringLiteral("the %1 %2 is too large a number.")
                                     .arg(QLatin1String(label), Quoted(text)));
    return 0.0;
}

// ASCII needs no converter; the code page holds all of it. (A converter is made for each text:
// one that has met an error keeps saying so.)
bool Encodes(QStringView text)
{
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    QStringEncoder encoder(WorklistFileLayout::CodePage);
    const QByteArray encoded = encoder.encode(text);
    return !encoder.hasError();
}

// The first character of the text that the code page lacks; the text holds one.
QString FirstUnencodable(const QString &text)
{
    // The walk goes by code point, so a character outside the BMP is checked and shown whole. A
    // small code is padded to four hex digits, so 0xE9 shows as U+00E9.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (!Encodes(character))
            return QStringLiteral("the character %1 (U+%2), which the file's code page lacks")
                .arg(Quoted(character),
                     QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    // Reached when each character encodes on its own although the whole text did not; the message
    // then names no character.
    return QStringLiteral("a character the file's code page lacks");
}

} // namespace

QString IntegerText(qint64 value)
{
    return QString::number(value);
}

QString DoubleText(double value)
{
    // The 'g' form switches to an exponent for very large or very small magnitudes, and
    // LeadingNumber reads that form back.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString BirthdateText(const QDate &date, const Formatter &formatter)
{
    if (date.isNull())
        return formatter.FormatTime(QTime(0, 0), 1);
    QString text;
    try {
        // The date is written in form 1 and read back. A date the form cannot hold, or a ComError
        // from either step, ends at the raise below.
        text = formatter.FormatDate(date, 1, 1);
        if (ReadBirthdate(text, formatter) == date)
            return text;
    } catch (const ComError &) {
        // Refused below, like a date that reads back as another.
    }
    WorklistFileError::Raise(
        WorklistError::ValueNotWritable,
        QStringLiteral("the birth date %1 cannot be written in the file's date form.")
            .arg(date.toString(Qt::ISODate)));
}

QString TextProblem(const QString &text, bool takesLines)
{
    // The loop stops at the first line break or NUL, so that problem is named before any code-page
    // problem later in the text.
    for (const QChar c : text) {
        // A line of the file ends in CR LF: a carriage return is never a character of a text.
        if (c == u'\r' || (c == u'\n' && !takesLines))
            return QStringLiteral("a line break");
        if (c.isNull())
            return QStringLiteral("a NUL character");
    }
    return Encodes(text) ? QString() : FirstUnencodable(text);
}

bool NeedsQuotes(QStringView text)
{
    // A text that begins with a quote is not tested here. FieldText adds that case itself when it
    // decides on quotes.
    return text.contains(WorklistFileLayout::Separator) || text.contains(u'\n');
}

QString QuotedText(const QString &text)
{
    const QString quote(WorklistFileLayout::Quote);
    // The text a"b becomes "a""b", which the doubled-quote rule in SplitFields reads back as a"b.
    return quote + QString(text).replace(quote, quote + quote) + quote;
}

QStringList SplitFields(const QString &line, bool quotedTexts)
{
    using WorklistFileLayout::Quote;
    using WorklistFileLayout::Separator;
    // Empty parts are kept: "1,,2" gives three fields with an empty middle one, and a line without
    // a comma gives one field.
    if (!quotedTexts)
        return line.split(Separator);
    QStringList fields;
    qsizetype at = 0;
    while (true) {
        QString field;
        // A field is quoted only when its very first character is a quote. A quote later in a
        // field is kept as text.
        if (at < line.size() && line[at] == Quote) {
            const qsizetype opened = at++;
            while (true) {
                // Each pass copies the text up to the next quote. A second quote right after it is
                // a doubled quote: one quote is kept and the search goes on, so "a""b",x gives
                // a"b.
                const qsizetype closing = line.indexOf(Quote, at);
                if (closing < 0)
                    WorklistFileError::Raise(
                        WorklistFileError::TypeMismatch,
                        QStringLiteral("the quote at character %1 is never closed.")
                            .arg(opened + 1));
                field += QStringView(line).sliced(at, closing - at);
                at = closing + 1;
                if (at >= line.size() || line[at] != Quote)
                    break;
                field += Quote;
                ++at;
            }
            // Only a comma or the end of the line may follow the closing quote. For example, "a"b
            // raises TypeMismatch for the quote at character 1.
            if (at < line.size() && line[at] != Separator)
                WorklistFileError::Raise(
                    WorklistFileError::TypeMismatch,
                    QStringLiteral("the quoted text at character %1 is followed by %2, not a "
                                   "comma.")
                        .arg(opened + 1)
                        .arg(Quoted(QStringView(line).sliced(at, 1))));
        } else {
            const qsizetype separator = line.indexOf(Separator, at);
            const qsizetype end = separator < 0 ? line.size() : separator;
            field = line.sliced(at, end - at);
            at = end;
        }
        fields.append(field);
        // A line that ends right after a comma still yields a last empty field: "a," gives "a" and
        // "". An empty line gives one empty field.
        if (at >= line.size())
            return fields;
        ++at; // the comma
    }
}

double LeadingNumber(QStringView text, const char *label)
{
    return ValueOf(ScanNumber(text, true), text, label);
}

qint64 LeadingInteger(QStringView text, qint64 lowest, qint64 highest, const char *label)
{
    // The range is checked on the rounded value, so "32767.4" gives 32767, while "32767.5" rounds
    // to 32768 and raises Overflow against a 16-bit highest.
    const double rounded = std::nearbyint(LeadingNumber(text, label));
    if (rounded < double(lowest) || rounded > double(highest))
        WorklistFileError::Raise(WorklistFileError::Overflow,
                                 QStringLiteral("the %1 %2 is outside %3 to %4.")
                                     .arg(QLatin1String(label), Quoted(text))
                                     .arg(lowest)
                                     .arg(highest));
    return qint64(rounded);
}

qint16 KindNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // This scan skips no inner blanks and must reach the end of the trimmed text. So " 3 " is a
    // kind, but "3 4", "3x" and an empty text raise TypeMismatch.
    const NumberScan scan = ScanNumber(trimmed, false);
    if (!scan.found || scan.end != trimmed.size())
        WorklistFileError::Raise(WorklistFileError::TypeMismatch,
                                 QStringLiteral("the kind %1 is not a number.").arg(Quoted(text)));
    return qint16(LeadingInteger(trimmed, -32768, 32767, "kind"));
}

QDate ReadBirthdate(const QString &text, const Formatter &formatter)
{
    const QString trimmed = text.trimmed();
    try {
        // A "/" marks a date. When a space follows it, the text is read as a date and a time, and
        // only the date is kept.
        if (trimmed.contains(u'/'))
            return trimmed.contains(u' ') ? formatter.ReadDateTime(trimmed).date()
                                          : formatter.ReadDate(trimmed);
        // An empty or all-blank text passes both branches and is refused below.
        if (!trimmed.isEmpty()) {
            // A time alone is the time of day of the zero date, which stands for no date.
            formatter.FormatTime(trimmed, 1);
            return QDate();
        }
    } catch (const ComError &) {
        // Refused below with the field named.
    }
    WorklistFileError::Raise(
        WorklistFileError::TypeMismatch,
        QStringLiteral("the birth date %1 is not a date (month/day/year).").arg(Quoted(text)));
}

} // namespace WorklistFileValues
