/*
 * Parses number-to-text tables and caches them per file path for the process.
 * StringFileCache::table compares a file's existence, size and modification time with the cached
 * entry and rereads through readTable only when they differ. readTable parses with ParseStringFile
 * and sends any problems to the event log through report. Callers hold shared pointers to maps
 * that are never changed, so a reread replaces the cache entry while maps already handed out stay
 * as they were.
 */
#include "platform/services/StringFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"

namespace {

QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end sees a null next character, and one before any letter but n,
        // t or a backslash matches no case, so both are copied unchanged.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('t')) {
            out += QLatin1Char('\t');
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void report(const QString &path, const QStringList &problems)
{
    // With 13 problems, the first 10 are joined by "; " and "; and 3 more" is added.
    constexpr qsizetype Shown = 10;
    QString text = QStringLiteral("String table \"%1\": %2")
                       .arg(path, problems.mid(0, Shown).join(QStringLiteral("; ")));
    if (problems.size() > Shown)
        text += QStringLiteral("; and %1 more").arg(problems.size() - Shown);
    // When the event log raises a ComError, the text goes to the Qt warning output instead.
    try {
        New<EventLog>()->WriteError(text);
    } catch (const ComError &) {
        qWarning("%s", qUtf8Printable(text));
    }
}

struct CachedTable
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    std::shared_ptr<const TextMap> texts;
};

CachedTable readTable(const QString &path, bool reportMissing)
{
    const QFileInfo info(path);
    CachedTable table{info.exists(), info.size(), info.lastModified(),
                      std::make_shared<const TextMap>()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (table.exists || reportMissing)
            report(path, {QStringLiteral("cannot be read (%1); texts show as [text number]")
                              .arg(file.errorString())});
        return table;
    }
    QStringList problems;
    table.texts = std::make_shared<const TextMap>(ParseStringFile(file.readAll(), &problems));
    if (!problems.isEmpty())
        report(path, problems);
    return table;
}

} // namespace

TextMap ParseStringFile(const QByteArray &bytes, QStringList *problems)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder.decode(bytes);
    // Bytes that are not UTF-8 are noted once and the rest is still parsed.
    if (decoder.hasError())
        problems->append(QStringLiteral("not all of it is UTF-8 text"));

    TextMap texts;
    // Counts every line, skipped ones too, so the reported numbers match the file.
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // A line without a tab, or whose part before the tab is not a whole number, fails here.
        // The text after the tab is not trimmed: "12<TAB>Hello\nWorld" maps 12 to "Hello", a line
        // break, then "World".
        const qint32 number = tab < 0 ? 0 : line.left(tab).trimmed().toInt(&ok);
        if (!ok) {
            problems->append(QStringLiteral("line %1 is not number<TAB>text").arg(lineNumber));
            continue;
        }
        if (texts.contains(number)) {
            problems->append(
                QStringLiteral("line %1 repeats text number %2").arg(lineNumber).arg(number));
            continue;
        }
        texts.insert(number, unescaped(line.mid(tab + 1)));
    }
    return texts;
}

namespace StringFileCache {

std::shared_ptr<const TextMap> table(const QString &path, bool reportMissing)
{
    static QMutex mutex;
    static QHash<QString, CachedTable> tables;
    const QFileInfo info(path);
    QMutexLocker lock(&mutex);
    const auto found = tables.constFind(path);
    // The file is looked at before the lock is taken. A missing file matches its cached missing
    // entry, so it is read and reported once.
    if (found != tables.constEnd() && found->exists == info.exists() &&
        found->size == info.size() && found->modified == info.lastModified())
        return found->texts;
    CachedTable loaded = readTable(path, reportMissing);
    tables.insert(path, loaded);
    return loaded.texts;
}

} // namespace StringFileCache
