/*
 * Reads an INI file into an ordered list of sections, each keeping its lines in file order, and
 * writes that list back as UTF-8 with LF line ends. parse sends every line through parseLine,
 * which appends it to the section opened most recently. Comments and blank lines are stored as
 * keyless lines, so a rewrite reproduces them. value and setValue find sections and keys
 * case-insensitively and take the first match; setValue creates whatever is missing. The static
 * Problem checks state what a name or value must meet for parseLine to read it back unchanged.
 */
#include "platform/services/IniDocument.h"

#include <QStringDecoder>

namespace {

const QChar Quote = QLatin1Char('"');

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    const bool blankAtEnd = value.front().isSpace() || value.back().isSpace();
    // A value already wrapped in quotes is quoted again, so parsing strips only the outer pair:
    // "x" is written as ""x"" and read back as "x". A value " a" is written as " a" in quotes, and
    // parse trims outside the quotes, which keeps the blank.
    const bool quoted = value.size() >= 2 && value.front() == Quote && value.back() == Quote;
    return blankAtEnd || quoted;
}

QString unquoted(const QString &value)
{
    // Only one outer pair is removed.
    if (value.size() >= 2 && value.front() == Quote && value.back() == Quote)
        return value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString &text)
{
    // NUL counts with the line breaks, and parse refuses any text that contains it.
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
           text.contains(QChar(0));
}

} // namespace

std::optional<IniDocument> IniDocument::parse(const QByteArray &bytes, QString *error)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Invalid UTF-8 sets hasError, so the file is refused instead of being taken with replacement
    // characters.
    if (decoder.hasError()) {
        *error = QStringLiteral("it is not UTF-8 text");
        return std::nullopt;
    }
    if (text.contains(QChar(0))) {
        *error = QStringLiteral("it contains binary data");
        return std::nullopt;
    }
    // The byte order mark is dropped, and serialize never writes one.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniDocument document;
    // Lines before any header go to the unnamed section that m_sections starts with.
    Section *current = &document.m_sections.front();
    QStringList lines = text.split(QLatin1Char('\n'));
    // serialize ends every line with "\n", so "a=1\n" splits into "a=1" and ""; dropping the empty
    // last item keeps each rewrite from adding a blank line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // The CR of a CRLF end is removed, so a rewrite uses LF alone.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QString problem;
        if (!document.parseLine(line, current, &problem)) {
            *error = QStringLiteral("line %1 %2").arg(i + 1).arg(problem);
            return std::nullopt;
        }
    }
    return document;
}

bool IniDocument::parseLine(const QString &line, Section *&current, QString *error)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('#'))) {
        // The untrimmed line is kept, so a comment's indentation survives.
        current->lines.append(Line{QString(), line});
        return true;
    }
    if (trimmed.startsWith(QLatin1Char('['))) {
        if (!trimmed.endsWith(QLatin1Char(']'))) {
            *error = QStringLiteral("opens a section name without closing it");
            return false;
        }
        const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
        // "[]" is refused because the empty name is the unnamed section. "[a]b]" yields "a]b",
        // which is refused for its bracket.
        if (!sectionProblem(name).isEmpty() || name.isEmpty()) {
            *error = QStringLiteral("has a section name that is not allowed");
            return false;
        }
        // A repeated header finds the existing section, so its later lines join that section and a
        // rewrite writes them under the first header.
        current = &sectionNamed(name, false);
        return true;
    }
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // -1 means there is no "=", and 0 means the key is empty.
    if (equals <= 0) {
        *error = QStringLiteral("is neither a [section] nor a key=value pair");
        return false;
    }
    const QString key = trimmed.left(equals).trimmed();
    // The split is at the first "=", so the value may contain more of them.
    const QString value = unquoted(trimmed.mid(equals + 1).trimmed());
    current->lines.append(Line{key, value});
    return true;
}

QByteArray IniDocument::serialize() const
{
    QString out;
    for (const Section &section : m_sections) {
        // The unnamed section is written without a header.
        if (!section.name.isEmpty())
            out += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Line &line : section.lines) {
            if (line.key.isEmpty())
                out += line.text;
            else if (needsQuotes(line.text))
                out += line.key + QLatin1Char('=') + Quote + line.text + Quote;
            else
                out += line.key + QLatin1Char('=') + line.text;
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return QString();
    for (const Line &line : found->lines) {
        // Keyless comment lines are skipped. With duplicate keys the first one wins.
        if (!line.key.isEmpty() && sameName(line.key, key))
            return line.text;
    }
    return QString();
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    // true puts a blank line before a header that is added now.
    Section &target = sectionNamed(section, true);
    for (Line &line : target.lines) {
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            line.text = value;
            return;
        }
    }
    // Keep a section's trailing blank lines after its last entry, as a separator.
    qsizetype at = target.lines.size();
    // A comment is not blank, so in [a=1, ;c, blank] the loop stops at 2 and the entry goes after
    // the comment.
    while (at > 0 && target.lines.at(at - 1).isBlank())
        --at;
    target.lines.insert(at, Line{key, value});
}

IniDocument::Section &IniDocument::sectionNamed(const QString &name, bool separated)
{
    for (Section &section : m_sections) {
        if (sameName(section.name, name))
            return section;
    }
    QList<Line> &previous = m_sections.back().lines;
    // An empty previous section gets no blank line, so a new file begins with its header.
    if (separated && !previous.isEmpty() && !previous.back().isBlank())
        previous.append(Line{QString(), QString()});
    m_sections.append(Section{name, {}});
    return m_sections.back();
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

QString IniDocument::sectionProblem(const QString &section)
{
    // parseLine trims names, so a blank at either end would not survive a reload. An empty name
    // passes and means the unnamed section.
    if (section != section.trimmed())
        return QStringLiteral("a section name may not begin or end with a blank");
    if (hasLineBreak(section) || section.contains(QLatin1Char('[')) ||
        section.contains(QLatin1Char(']')))
        return QStringLiteral("a section name may not contain brackets or line breaks");
    return QString();
}

QString IniDocument::keyProblem(const QString &key)
{
    if (key.isEmpty())
        return QStringLiteral("a key name may not be empty");
    if (key != key.trimmed())
        return QStringLiteral("a key name may not begin or end with a blank");
    // An "=" would move the split point, and a leading "[", ";" or "#" would make the line read as
    // a header or a comment.
    if (hasLineBreak(key) || key.contains(QLatin1Char('=')))
        return QStringLiteral("a key name may not contain \"=\" or line breaks");
    if (key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) ||
        key.startsWith(QLatin1Char('#')))
        return QStringLiteral("a key name may not begin with \"[\", \";\" or \"#\"");
    return QString();
}

QString IniDocument::valueProblem(const QString &value)
{
    // Values may hold "=" and quotes, because parsing splits at the first "=" and serialize quotes
    // what needs it.
    return hasLineBreak(value) ? QStringLiteral("a value may not contain line breaks") : QString();
}
