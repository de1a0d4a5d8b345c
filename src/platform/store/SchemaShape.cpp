#include "platform/store/SchemaShape.h"

#include "platform/store/SqlQuery.h"

#include <QCryptographicHash>
#include <algorithm>

namespace {

// Every named part of the schema but SQLite's own (its sequence and statistics tables and the
// indexes it makes for a table's keys), with the table it belongs to, and the columns of each
// table; each with its key: its kind and its name in lower case, as SQLite compares names, and
// its definition.
const char *const PartsStatement =
    "SELECT type || ':' || lower(name), type, name, tbl_name, sql FROM sqlite_schema"
    " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
    " UNION ALL"
    " SELECT 'column:' || lower(m.name) || '.' || lower(c.name), 'column', c.name, m.name, ''"
    " FROM sqlite_schema AS m, pragma_table_info(m.name) AS c"
    " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

QString TableKey(const QString &table)
{
    return QStringLiteral("table:") + table.toLower();
}

// SQLite takes every character beyond ASCII for a letter of a name.
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// A quoted name as a bare one when it could be written so, else in double quotes.
QString NameToken(const QString &name)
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

// A definition as two are compared: words and names in lower case, names without their quotes,
// comments and the spaces between words dropped; only texts in single quotes are kept as they
// stand. SQLite keeps each statement as it was written, with what ALTER TABLE added to it; its
// spacing, case, quotes and comments change nothing of what it made.
QString NormalisedDefinition(const QString &sql)
{
    QStringList tokens;
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
        if (c.isSpace()) {
            ++at;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            const qsizetype end = QuotedEnd(sql, at, c, nullptr);
            tokens.append(sql.mid(at, end + 1 - at));
            at = end + 1;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            QString name;
            at = QuotedEnd(sql, at, c, &name) + 1;
            tokens.append(NameToken(name));
        } else if (IsNameCharacter(c)) {
            const qsizetype start = at;
            while (at < sql.size() && IsNameCharacter(sql[at]))
                ++at;
            tokens.append(sql.mid(start, at - start).toLower());
        } else {
            tokens.append(QString(c));
            ++at;
        }
    }
    return tokens.join(QLatin1Char(' '));
}

} // namespace

SchemaShape SchemaShape::of(const QSqlDatabase &connection)
{
    SchemaShape shape;
    SqlQuery parts(connection, QString::fromLatin1(PartsStatement));
    parts.exec();
    while (parts.next())
        shape.m_parts.insert(parts.value<QString>(0),
                             {parts.value<QString>(1), parts.value<QString>(2),
                              parts.value<QString>(3),
                              NormalisedDefinition(parts.value<QString>(4))});
    return shape;
}

SchemaShape::Departures SchemaShape::departuresFrom(const SchemaShape &expected) const
{
    QStringList tables;
    QStringList within;
    QStringList lackingColumns;
    QList<const Part *> held;
    for (auto part = expected.m_parts.cbegin(); part != expected.m_parts.cend(); ++part) {
        const auto found = m_parts.constFind(part.key());
        if (found != m_parts.cend()) {
            if (found->definition != part->definition)
                held.append(&*part);
            continue;
        }
        if (part->kind == QLatin1String("table") || part->kind == QLatin1String("view")) {
            tables.append(part->kind + QLatin1Char(' ') + part->name);
            continue;
        }
        // The columns, indexes and triggers of a table that is gone went with it.
        const QString table = TableKey(part->table);
        if (!m_parts.contains(table) && expected.m_parts.contains(table))
            continue;
        if (part->kind == QLatin1String("column")) {
            lackingColumns.append(table);
            within.append(QStringLiteral("column %1 of table %2").arg(part->name, part->table));
        } else {
            within.append(part->kind + QLatin1Char(' ') + part->name);
        }
    }
    Departures departures{tables + within, {}};
    for (const Part *part : held) {
        // A table that lacks a column is named for the column.
        if (part->kind != QLatin1String("table") || !lackingColumns.contains(TableKey(part->name)))
            departures.redefined.append(part->kind + QLatin1Char(' ') + part->name);
    }
    return departures;
}

QByteArray SchemaShape::digest() const
{
    QStringList parts;
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part)
        parts.append(part.key() + QLatin1Char('\t') + part->definition);
    return QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(),
                                    QCryptographicHash::Sha256)
        .toHex();
}
