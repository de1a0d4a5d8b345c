#include "platform/store/DefinitionText.h"

#include <QStringList>
#include <algorithm>

namespace DefinitionText {

namespace {

// SQLite takes every character beyond ASCII for a letter of a name.
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// A quoted name as a bare one when it could be written so, else in double quotes.
QString NameWord(const QString &name)
{
    const QString lower = name.toLower();
    if (!lower.isEmpty() && std::all_of(lower.cbegin(), lower.cend(), IsNameCharacter))
        return lower;
    QString quoted = lower;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Where the text that opens at `from` with `open` ends: the position of its closing character,
// a doubled closing character standing for itself (not so for "]"); the text's size when it
// never closes. `inside`, when given, receives the text between.
qsizetype QuotedEnd(const QString &sql, qsizetype from, QChar open, QString *inside)
{
    const QChar close = open == u'[' ? u']' : open;
    qsizetype at = from + 1;
    while (at < sql.size()) {
        if (sql[at] == close) {
            if (close == u']' || at + 1 >= sql.size() || sql[at + 1] != close)
                return at;
            ++at;
        }
        if (inside)
            *inside += sql[at];
        ++at;
    }
    return sql.size();
}

// What a word of a definition is, which says how it is compared.
enum class Kind { Text, QuotedName, Word, Other };

// Calls `take(kind, start, end, name)` for each word of `sql`, in order, with where it stands
// (`end` may pass the text's end when a quote is never closed), and for a quoted name the name
// between its quotes; comments and spaces are passed over.
template <typename Take> void Scan(const QString &sql, Take take)
{
    const QString noName;
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
        const qsizetype start = at;
        if (c.isSpace()) {
            ++at;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            at = QuotedEnd(sql, at, c, nullptr) + 1;
            take(Kind::Text, start, at, noName);
        } else if (c == u'"' || c == u'`' || c == u'[') {
            QString name;
            at = QuotedEnd(sql, at, c, &name) + 1;
            take(Kind::QuotedName, start, at, name);
        } else if (IsNameCharacter(c)) {
            while (at < sql.size() && IsNameCharacter(sql[at]))
                ++at;
            take(Kind::Word, start, at, noName);
        } else {
            ++at;
            take(Kind::Other, start, at, noName);
        }
    }
}

// `word` in lower case, as QString::toLower gives it, added to `text`.
void AppendLower(QString &text, QStringView word)
{
    if (std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() >= 0x80; })) {
        text += word.toString().toLower();
        return;
    }
    for (const QChar c : word)
        text += c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

} // namespace

QList<Token> Tokens(const QString &sql)
{
    QList<Token> tokens;
    Scan(sql, [&](Kind kind, qsizetype start, qsizetype end, const QString &name) {
        QString word;
        switch (kind) {
        case Kind::Text:
            word = sql.mid(start, end - start);
            break;
        case Kind::QuotedName:
            word = NameWord(name);
            break;
        case Kind::Word:
            word = sql.mid(start, end - start).toLower();
            break;
        case Kind::Other:
            word = QString(sql[start]);
            break;
        }
        end = std::min(end, sql.size());
        tokens.append({std::move(word), sql.mid(start, end - start), start, end});
    });
    return tokens;
}

QString Normalised(const QList<Token> &tokens)
{
    QStringList words;
    words.reserve(tokens.size());
    for (const Token &token : tokens)
        words.append(token.word);
    return words.join(QLatin1Char(' '));
}

// Written straight into one text: a start reads every definition of the schema this way.
QString Normalised(const QString &sql)
{
    QString normal;
    normal.reserve(sql.size());
    bool first = true;
    Scan(sql, [&](Kind kind, qsizetype start, qsizetype end, const QString &name) {
        if (!first)
            normal += QLatin1Char(' ');
        first = false;
        const QStringView written = QStringView(sql).mid(start, end - start);
        switch (kind) {
        case Kind::Text:
            normal += written;
            break;
        case Kind::QuotedName:
            normal += NameWord(name);
            break;
        case Kind::Word:
            AppendLower(normal, written);
            break;
        case Kind::Other:
            normal += sql[start];
            break;
        }
    });
    return normal;
}

} // namespace DefinitionText
