/*
 * Turns what came over the instrument line into report text. Printable writes control characters
 * as escapes, and Cut shortens a text to a limit and marks the cut with an ellipsis. Name, Value,
 * Identity and Refusal build on these two so that a report names the message before its reason and
 * a shortened copy of the line.
 */
#include "platform/instrument/MessageQuote.h"

#include "rules/ControlCharacters.h"

#include <QStringList>

namespace {

QString Cut(QStringView text, qsizetype nShown)
{
    if (text.size() <= nShown)
        return MessageQuote::Printable(text);
    // Only the kept part is escaped, so the result can still exceed nShown: each control character
    // shown grows to four or more characters.
    return MessageQuote::Printable(text.left(nShown)) + QStringLiteral("…");
}

// The blank-separated words of a line as it came, without reading it: a line refused for its
// form still has to be named.
QStringList Words(const QString &sLine)
{
    QStringList words;
    for (const QStringView word : QStringView(sLine).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word.toString());
    return words;
}

} // namespace

namespace MessageQuote {

QString Printable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Hex digits come out in lower case: the character 0x1B is written \x1b, and one above
        // 0xFF is padded to four digits.
        if (!ControlCharacters::IsControl(c.unicode()))
            out += c;
        else if (c.unicode() <= 0xFF)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\x{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString Name(const QString &sName)
{
    return Cut(sName, ShownValue);
}

QString Value(const QString &sValue)
{
    const QString quoted = QLatin1Char('"') + Cut(sValue, ShownValue) + QLatin1Char('"');
    // The length follows only a value that was cut: a 40-character value is quoted alone, and a
    // 41-character one ends with (41 characters).
    if (sValue.size() <= ShownValue)
        return quoted;
    return quoted + QStringLiteral(" (%1 characters)").arg(sValue.size());
}

QString Identity(const QString &sLine)
{
    const QStringList words = Words(sLine);
    QStringList identity;
    // Example "FINISHED 7001 ENTRY=12": the first loop takes FINISHED and 7001, and the second
    // adds ENTRY=12. With "FINISHED ENTRY=12", the first loop stops at the field, and the second
    // loop still adds it once.
    for (qsizetype i = 0; i < qMin<qsizetype>(words.size(), 2); ++i) {
        // A field is not a positional value.
        if (i > 0 && words[i].contains(QLatin1Char('=')))
            break;
        identity.append(Cut(words[i], ShownValue));
    }
    for (const QString &word : words) {
        if (word.startsWith(QLatin1String("ENTRY=")))
            identity.append(Cut(word, ShownValue));
    }
    return identity.join(QLatin1Char(' '));
}

QString Refusal(const QString &sLine, const QString &sReason)
{
    return Identity(sLine) + QStringLiteral(": ") + sReason + QStringLiteral(" Line: ") +
           Cut(sLine, ShownLine);
}

} // namespace MessageQuote
