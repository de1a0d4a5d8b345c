/*
 * Reads the errors and language tables from tab-separated UTF-8 bytes into two hashes. Load reads
 * both files and Parse runs parseErrors, then parseTranslations. Both go through ReadLines, which
 * drops blank and comment lines but keeps the file's line numbers for messages. A bad line is
 * reported in *problems and skipped without stopping the load; find and message then answer from
 * the filled hashes.
 */
#include "platform/services/ErrorMonitorTable.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The lines of a table with their numbers, without comments and empty lines.
struct TableLine
{
    qsizetype number;
    QStringList fields;
};

QList<TableLine> ReadLines(const QByteArray &bytes, const QString &name, QStringList *problems)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder.decode(bytes);
    // The decoding error is reported, but the decoded text is still used, so the lines that can be
    // read still load.
    if (decoder.hasError())
        problems->append(QStringLiteral("%1: not all of it is UTF-8 text").arg(name));
    QList<TableLine> lines;
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        // Counted before the skips below, so messages give the line's place in the file, with
        // blanks and comments included.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a "#" in the first column marks a comment: "  # x" is kept and later reported as a
        // bad line.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Split on every tab and left untrimmed; callers trim the fields, and an empty field
        // between two tabs still counts.
        lines.append({lineNumber, line.toString().split(QLatin1Char('\t'))});
    }
    return lines;
}

bool SeverityFits(qint32 level, qint32 severity)
{
    switch (level) {
    case 0:
        return severity == 0;
    case 1:
        return severity >= 1 && severity <= 3;
    // Any other level ends up here; ReadEntry has already limited levels to 0..2.
    default:
        return severity >= 11 && severity <= 13;
    }
}

std::optional<ErrorMonitorEntry> ReadEntry(const QStringList &fields)
{
    // Needs exactly four fields and a non-blank message, so a fifth tab rejects the line.
    if (fields.size() != 4 || fields[3].trimmed().isEmpty())
        return std::nullopt;
    ErrorMonitorEntry entry;
    const QString level = fields[1].trimmed();
    // "2F" in any case means a fatal level-2 entry; ok starts true so that this path passes the
    // check below. "2f" gives level 2, fatal, and "3" is rejected.
    entry.fatal = level.compare(QLatin1String("2F"), Qt::CaseInsensitive) == 0;
    bool ok = true;
    entry.level = entry.fatal ? 2 : level.toInt(&ok);
    if (!ok || entry.level < 0 || entry.level > 2)
        return std::nullopt;
    entry.severity = fields[2].trimmed().toInt(&ok);
    // Level 1 with severity 12 is rejected, as level 1 accepts only 1..3.
    if (!ok || !SeverityFits(entry.level, entry.severity))
        return std::nullopt;
    entry.message = fields[3].trimmed();
    return entry;
}

QByteArray ReadFile(const QString &path, QStringList *problems)
{
    // An empty path gives empty bytes, which parse to no lines and no problem.
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("%1 cannot be read (%2)").arg(path, file.errorString()));
        return {};
    }
    return file.readAll();
}

} // namespace

std::optional<qint32> ParseErrorNumber(QStringView text)
{
    text = text.trimmed();
    bool ok = false;
    // Hex is read unsigned and then cast, so a set high bit gives a negative number: "0xFFFFFFFF"
    // is -1. A bare "0x" does not parse.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const quint32 value = text.mid(2).toUInt(&ok, 16);
        return ok ? std::optional(static_cast<qint32>(value)) : std::nullopt;
    }
    // Decimal must fit a signed 32-bit value, so "4294967295" does not parse.
    const qint32 value = text.toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

ErrorMonitorTable ErrorMonitorTable::Load(const QString &errorsPath, const QString &languagePath,
                                          QStringList *problems)
{
    // Both files are read before any parsing, so file problems come before line problems in
    // *problems.
    const QByteArray errors = ReadFile(errorsPath, problems);
    const QByteArray translations = ReadFile(languagePath, problems);
    return Parse(errors, translations, problems);
}

ErrorMonitorTable ErrorMonitorTable::Parse(const QByteArray &errors, const QByteArray &texts,
                                           QStringList *problems)
{
    ErrorMonitorTable table;
    table.parseErrors(errors, problems);
    table.parseTranslations(texts, problems);
    return table;
}

void ErrorMonitorTable::parseErrors(const QByteArray &bytes, QStringList *problems)
{
    const QString name = QStringLiteral("errors table");
    for (const TableLine &line : ReadLines(bytes, name, problems)) {
        // A line without tabs still splits into one field, so first() always has an element.
        const std::optional<qint32> number = ParseErrorNumber(line.fields.first());
        const std::optional<ErrorMonitorEntry> entry = ReadEntry(line.fields);
        if (!number || !entry) {
            problems->append(QStringLiteral("%1 line %2 is not number<TAB>level<TAB>severity"
                                            "<TAB>message")
                                 .arg(name)
                                 .arg(line.number));
        } else if (m_entries.contains(*number)) {
            problems->append(
                QStringLiteral("%1 line %2 repeats a number").arg(name).arg(line.number));
        } else {
            m_entries.insert(*number, *entry);
        }
    }
}

void ErrorMonitorTable::parseTranslations(const QByteArray &bytes, QStringList *problems)
{
    const QString name = QStringLiteral("language table");
    for (const TableLine &line : ReadLines(bytes, name, problems)) {
        const std::optional<qint32> number = ParseErrorNumber(line.fields.first());
        if (!number || line.fields.size() != 3 || line.fields[1].trimmed().isEmpty() ||
            line.fields[2].trimmed().isEmpty()) {
            problems->append(QStringLiteral("%1 line %2 is not number<TAB>language<TAB>message")
                                 .arg(name)
                                 .arg(line.number));
            continue;
        }
        // The language is lowercased to match message()'s lookup. A repeated number and language
        // pair overwrites the earlier text without a problem, and numbers missing from the errors
        // table are stored too.
        m_translations[*number].insert(line.fields[1].trimmed().toLower(),
                                       line.fields[2].trimmed());
    }
}

std::optional<ErrorMonitorEntry> ErrorMonitorTable::find(qint32 number) const
{
    const auto found = m_entries.constFind(number);
    return found == m_entries.constEnd() ? std::nullopt : std::optional(*found);
}

QString ErrorMonitorTable::message(qint32 number, const QString &language) const
{
    // Blank translations are rejected when parsing, so an empty result means there is none. A
    // number missing from m_entries then gives an empty message.
    const QString translated = m_translations.value(number).value(language.toLower());
    return translated.isEmpty() ? m_entries.value(number).message : translated;
}
