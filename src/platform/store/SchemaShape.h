#pragma once

#include <QByteArray>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The named parts of a database's schema, as SQLite itself lists them: its tables with their
// columns, its indexes, triggers and views. A database of the program's own holds every part
// the migrations of its version made; a part that is gone would fail the first work that needs
// it, long after the start.
class SchemaShape
{
public:
    // Read from the database on `connection`, which may be read-only.
    static SchemaShape of(const QSqlDatabase &connection);

    // The parts of `expected` that this shape lacks, for the operator: "table Results",
    // "column Res_Value of table Results", "index Results_Sample". The columns, indexes and
    // triggers of a table that is gone are not listed again.
    QStringList missingOf(const SchemaShape &expected) const;
    // A fingerprint of every part's kind and name: two shapes with the same digest hold the
    // same parts.
    QByteArray digest() const;

private:
    // As SQLite lists it: "table", "column", "index", "trigger" or "view"; the part's name; the
    // table it belongs to (its own name for a table).
    struct Part
    {
        QString kind;
        QString name;
        QString table;
    };

    // Each part under a key of its kind and its lower-case name, as SQLite compares names.
    QMap<QString, Part> m_parts;
};
