#include "platform/store/SchemaShape.h"

#include "platform/store/DefinitionText.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/TableDefinition.h"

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

} // namespace

SchemaShape SchemaShape::of(const QSqlDatabase &connection)
{
    SchemaShape shape;
    SqlQuery parts(connection, QString::fromLatin1(PartsStatement));
    parts.exec();
    while (parts.next())
        shape.m_parts.insert(parts.value<QString>(0),
                             {parts.value<QString>(1), parts.value<QString>(2),
                              parts.value<QString>(3), parts.value<QString>(4),
                              DefinitionText::Normalised(parts.value<QString>(4))});
    return shape;
}

SchemaShape::Departures SchemaShape::departuresFrom(const SchemaShape &expected) const
{
    QStringList tables;
    QStringList within;
    QStringList lackingColumns;
    // Each part of `expected` held under its name but defined otherwise, with the one found.
    QList<std::pair<const Part *, const Part *>> held;
    for (auto part = expected.m_parts.cbegin(); part != expected.m_parts.cend(); ++part) {
        const auto found = m_parts.constFind(part.key());
        if (found != m_parts.cend()) {
            if (found->definition != part->definition)
                held.append(std::pair(&*part, &*found));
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
    for (const auto &[part, found] : held) {
        if (part->kind != QLatin1String("table")) {
            departures.redefined.append(part->kind + QLatin1Char(' ') + part->name);
            continue;
        }
        // A table is named for its columns and constraints defined otherwise, and one that lacks
        // a column for the column alone.
        QStringList otherwise = TableDefinition::of(found->sql)
                                    .departuresFrom(TableDefinition::of(part->sql), part->name);
        if (otherwise.isEmpty() && !lackingColumns.contains(TableKey(part->name)))
            otherwise.append(QStringLiteral("table ") + part->name);
        departures.redefined.append(otherwise);
    }
    return departures;
}

QByteArray SchemaShape::digest() const
{
    // The parts one a line, each its key and its definition apart by a tab.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part) {
        if (part != m_parts.cbegin())
            hash.addData("\n");
        hash.addData(part.key().toUtf8());
        hash.addData("\t");
        hash.addData(part->definition.toUtf8());
    }
    return hash.result().toHex();
}
