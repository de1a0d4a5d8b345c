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

} // namespace

QList<Token> Tokens(const QString &sql)
{
    QList<Token> tokens;
    const auto add = [&](QString word, qsizetype start, qsizetype end) {
        end = std::min(end, sql.size());
        tokens.append({std::move(word), sql.mid(start, end - start), start, end});
    };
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
            add(sql.mid(start, at - start), start, at);
        } else if (c == u'"' || c == u'`' || c == u'[') {
            QString name;
            at = QuotedEnd(sql, at, c, &name) + 1;
            add(NameWord(name), start, at);
        } else if (IsNameCharacter(c)) {
            while (at < sql.size() && IsNameCharacter(sql[at]))
                ++at;
            add(sql.mid(start, at - start).toLower(), start, at);
        } else {
            ++at;
            add(QString(c), start, at);
        }
    }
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

QString Normalised(const QString &sql)
{
    return Normalised(Tokens(sql));
}

} // namespace DefinitionText
