#include "platform/store/SchemaShape.h"

#include "platform/store/SqlQuery.h"

#include <QCryptographicHash>

namespace {

// Every named part of the schema but SQLite's own (its sequence and statistics tables and the
// indexes it makes for a table's keys), with the table it belongs to, and the columns of each
// table; each with its key: its kind and its name in lower case, as SQLite compares names.
const char *const PartsStatement =
    "SELECT type || ':' || lower(name), type, name, tbl_name FROM sqlite_schema"
    " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
    " UNION ALL"
    " SELECT 'column:' || lower(m.name) || '.' || lower(c.name), 'column', c.name, m.name"
    " FROM sqlite_schema AS m, pragma_table_info(m.name) AS c"
    " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

QString TableKey(const QString &table)
{
    return QStringLiteral("table:") + table.toLower();
}

} // namespace

SchemaShape SchemaShape::of(const QSqlDatabase &connection)
{
    SchemaShape shape;
    SqlQuery parts(connection, QString::fromLatin1(PartsStatement));
    parts.exec();
    while (parts.next())
        shape.m_parts.insert(
            parts.value<QString>(0),
            {parts.value<QString>(1), parts.value<QString>(2), parts.value<QString>(3)});
    return shape;
}

QStringList SchemaShape::missingOf(const SchemaShape &expected) const
{
    QStringList tables;
    QStringList within;
    for (auto part = expected.m_parts.cbegin(); part != expected.m_parts.cend(); ++part) {
        if (m_parts.contains(part.key()))
            continue;
        if (part->kind == QLatin1String("table") || part->kind == QLatin1String("view")) {
            tables.append(part->kind + QLatin1Char(' ') + part->name);
            continue;
        }
        // The columns, indexes and triggers of a table that is gone went with it.
        const QString table = TableKey(part->table);
        if (!m_parts.contains(table) && expected.m_parts.contains(table))
            continue;
        within.append(part->kind == QLatin1String("column")
                          ? QStringLiteral("column %1 of table %2").arg(part->name, part->table)
                          : part->kind + QLatin1Char(' ') + part->name);
    }
    return tables + within;
}

QByteArray SchemaShape::digest() const
{
    return QCryptographicHash::hash(m_parts.keys().join(QLatin1Char('\n')).toUtf8(),
                                    QCryptographicHash::Sha256)
        .toHex();
}
