#pragma once

#include <QByteArray>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The named parts of a database's schema, as SQLite itself lists them: its tables with their
// columns, its indexes, triggers and views, each with its definition. A database of the
// program's own holds every part the migrations of its version made, each as they defined it: a
// part that is gone would fail the first work that needs it, and one defined otherwise (an index
// on another column, a trigger emptied under its own name) would let wrong rows in, long after
// the start.
class SchemaShape
{
public:
    // Read from the database on `connection`, which may be read-only.
    static SchemaShape of(const QSqlDatabase &connection);

    // How a shape departs from `expected`, for the operator: the parts it lacks ("table
    // Results", "column Res_Value of table Results", "index Results_Sample"; the columns,
    // indexes and triggers of a table that is gone are not listed again), and the parts it holds
    // under their names but defined otherwise ("index Worklist_ByCup"; of a table, the columns
    // and constraints that differ, as TableDefinition names them, and the table itself only when
    // neither does nor does it lack a column). Parts that `expected` lacks are not looked at.
    struct Departures
    {
        QStringList missing;
        QStringList redefined;
        bool isEmpty() const { return missing.isEmpty() && redefined.isEmpty(); }
    };
    Departures departuresFrom(const SchemaShape &expected) const;
    // A fingerprint of every part's kind, name and definition: two shapes with the same digest
    // hold the same parts, defined alike.
    QByteArray digest() const;

private:
    // As SQLite lists it: "table", "column", "index", "trigger" or "view"; the part's name; the
    // table it belongs to (its own name for a table); the statement that made it as SQLite keeps
    // it, and that definition in the form in which two are compared (none for a column, which
    // its table's definition holds).
    struct Part
    {
        QString kind;
        QString name;
        QString table;
        QString sql;
        QString definition;
    };

    // Each part under a key of its kind and its lower-case name, as SQLite compares names.
    QMap<QString, Part> m_parts;
};
