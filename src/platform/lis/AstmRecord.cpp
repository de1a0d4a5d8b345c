/*
 * Builds, writes and reads the records of the laboratory message format. A record keeps its type
 * letter apart and its fields, from field 2 on, as raw escaped text. The setters escape each value
 * and join components with "^" or repeats with "\"; Field, Component and RepeatedComponent split
 * the raw text first and unescape only after. Decode checks a received line and keeps its fields
 * as they stand, and Encode joins them back with "|". Header and Terminator build the two records
 * the link writes around a message.
 */
#include "platform/lis/AstmRecord.h"

#include "rules/ControlCharacters.h"

#include <algorithm>

namespace {

constexpr QChar FieldSep = u'|';
constexpr QChar RepeatSep = u'\\';
constexpr QChar ComponentSep = u'^';
constexpr QChar EscapeSep = u'&';

struct EscapePair
{
    QChar plain;
    QLatin1String escaped;
};
// Each plain character has exactly one sequence, so Escape and Unescape are inverses: "A|B&C" goes
// out as "A&F&B&E&C" and reads back unchanged.
constexpr EscapePair Escapes[] = {{EscapeSep, QLatin1String("&E&")},
                                  {FieldSep, QLatin1String("&F&")},
                                  {RepeatSep, QLatin1String("&R&")},
                                  {ComponentSep, QLatin1String("&S&")}};

} // namespace

AstmRecord::AstmRecord(char cType) : m_type(cType)
{
    // The header's delimiter definition is written raw: escaping it would change it.
    if (cType == 'H')
        m_fields.append(QStringLiteral("\\^&"));
}

QString AstmRecord::Field(int n) const
{
    // Field 1 is not stored, so field n sits at index n-2: Field(3) reads m_fields[1], and a field
    // past the end gives empty text.
    if (n == 1)
        return QString(QChar::fromLatin1(m_type));
    const int index = n - 2;
    return index >= 0 && index < m_fields.size() ? Unescape(m_fields[index]) : QString();
}

QString AstmRecord::Component(int n, int c) const
{
    // RepeatedComponent never returns an empty list, since an absent field gives one empty text
    // and splitting empty text gives one part, so constFirst always has an element.
    return RepeatedComponent(n, c).constFirst();
}

QStringList AstmRecord::RepeatedComponent(int n, int c) const
{
    const int index = n - 2;
    if (index < 0 || index >= m_fields.size())
        return {QString()};
    QStringList components;
    // Splitting happens on the raw text, before unescaping, so an escaped "\" or "^" inside a
    // value splits nothing. For raw "A^B\C^D" and c = 2 the result is {"B", "D"}; a repeat without
    // that component gives empty text.
    for (const QString &repeat : m_fields[index].split(RepeatSep))
        components.append(Unescape(repeat.section(ComponentSep, c - 1, c - 1)));
    return components;
}

namespace {

QString JoinEscaped(const QStringList &values, QChar separator)
{
    QStringList escaped;
    for (const QString &value : values)
        escaped.append(AstmRecord::Escape(value));
    return escaped.join(separator);
}

} // namespace

AstmRecord &AstmRecord::Set(int n, const QStringList &components)
{
    SetRaw(n, JoinEscaped(components, ComponentSep));
    return *this;
}

AstmRecord &AstmRecord::SetRepeated(int n, const QStringList &values)
{
    SetRaw(n, JoinEscaped(values, RepeatSep));
    return *this;
}

void AstmRecord::SetRaw(int n, const QString &field)
{
    const int index = n - 2;
    // Missing fields in between are padded with empty text: setting field 5 on a record holding
    // only field 2 adds fields 3 and 4, which encode as "||".
    while (m_fields.size() <= index)
        m_fields.append(QString());
    m_fields[index] = field;
}

QByteArray AstmRecord::Encode() const
{
    // Escape already turned anything above 0xFF into "?", and decoded fields came from Latin-1, so
    // toLatin1 loses nothing for these fields.
    QByteArray out(1, m_type);
    for (const QString &field : m_fields)
        out.append('|').append(field.toLatin1());
    return out;
}

std::variant<AstmRecord, QString> AstmRecord::Decode(const QByteArray &text)
{
    // "L|1|N" passes this check; "L" alone or "LX|" is refused.
    if (text.size() < 2 || text[1] != '|')
        return QStringLiteral("record does not begin with a type letter and \"|\"");
    const char type = text[0];
    if (!QByteArrayView("HPORCQLMS").contains(type))
        return QStringLiteral("unknown record type %1").arg(QChar::fromLatin1(type));
    // Every byte is checked, the type letter and separators included.
    for (const char c : text)
        if (ControlCharacters::IsControl(static_cast<unsigned char>(c)))
            return QStringLiteral("control character %1 inside a record")
                .arg(static_cast<unsigned char>(c));
    AstmRecord record(type);
    QStringList fields = QString::fromLatin1(text).split(FieldSep);
    // Dropping the type letter lines the list up with m_fields, field 2 at index 0; the fields
    // stay escaped until they are read.
    fields.removeFirst();
    // The header's delimiter definition is kept as it stands: it is not a value.
    if (type == 'H' && !fields.isEmpty() && fields.first() != QLatin1String("\\^&"))
        return QStringLiteral("header declares the delimiters \"%1\", not \"\\^&\"")
            .arg(fields.first());
    record.m_fields = fields;
    return record;
}

QString AstmRecord::Escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const auto pair = std::find_if(std::begin(Escapes), std::end(Escapes),
                                       [c](const EscapePair &e) { return e.plain == c; });
        if (pair != std::end(Escapes))
            out += pair->escaped;
        // Control characters would end frames or records; what Latin-1 cannot hold is unknown.
        else if (ControlCharacters::IsControl(c.unicode()))
            out += u' ';
        else if (c.unicode() > 0xFF)
            out += u'?';
        else
            out += c;
    }
    return out;
}

QString AstmRecord::Unescape(const QString &value)
{
    if (!value.contains(EscapeSep))
        return value;
    // Read left to right, so that an escaped "&" never starts another escape.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape is "&", one character, "&"; an unknown one such as "&X&" is copied as it
        // stands. For "&E&F&" the first three become "&", then "F&" is too short for a sequence,
        // giving "&F&".
        if (value[i] == EscapeSep && i + 2 < value.size() && value[i + 2] == EscapeSep) {
            const QStringView sequence = QStringView(value).sliced(i, 3);
            const auto pair =
                std::find_if(std::begin(Escapes), std::end(Escapes),
                             [sequence](const EscapePair &e) { return e.escaped == sequence; });
            if (pair != std::end(Escapes)) {
                out += pair->plain;
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

QString AstmRecord::DateTimeText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

std::optional<QDate> AstmRecord::ParseDate(const QString &text)
{
    // A date, or a date and time to the hour, minute or second, all digits.
    constexpr qsizetype Lengths[] = {8, 10, 12, 14};
    // The time part is only checked to be digits; only the first eight characters must form a
    // valid date.
    if (std::find(std::begin(Lengths), std::end(Lengths), text.size()) == std::end(Lengths) ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    // A calendar date that does not exist, such as month 13 or day 32, gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

namespace AstmRecords {

AstmRecord Header(const HeaderIDs &ids, const QDateTime &when)
{
    AstmRecord header('H');
    // Field 2 already holds the delimiters from the constructor; setting field 4 pads field 3, and
    // fields 6 to 9 and 11 stay empty.
    header.Set(4, ids.password).Set(5, ids.sender).Set(10, ids.receiver);
    header.Set(12, QStringLiteral("P")).Set(13, QStringLiteral("1"));
    header.Set(14, AstmRecord::DateTimeText(when));
    return header;
}

AstmRecord Terminator(char cCode)
{
    AstmRecord terminator('L');
    // With the default code this encodes as "L|1|N".
    terminator.Set(2, QStringLiteral("1")).Set(3, QString(QChar::fromLatin1(cCode)));
    return terminator;
}

} // namespace AstmRecords
