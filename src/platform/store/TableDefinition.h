#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A table's definition, as SQLite keeps it, read into what a refusal can name: its columns, each
// with its own definition (type, default, NOT NULL, CHECK, REFERENCES), and the constraints of
// the table as a whole (UNIQUE, CHECK, PRIMARY KEY, FOREIGN KEY over its columns).
class TableDefinition
{
public:
    static TableDefinition of(const QString &sql);

    // What this table, named `table`, defines otherwise than `expected`, for the operator:
    // "column PatWL_Sex of table PatWL" for a column both hold, defined otherwise, or that only
    // this one holds; "constraint UNIQUE (RT_Operand) of table RT" for a constraint of the table
    // that only one of them holds; "table RT" when its name or options differ. Nothing for a
    // column that this table lacks, nor for columns in another order.
    QStringList departuresFrom(const TableDefinition &expected, const QString &table) const;

private:
    struct Element
    {
        QString key;   // a column's name as two are compared; empty for a constraint
        QString shown; // a column's name, a constraint as written
        QString definition;
    };

    QList<Element> m_columns;
    QList<Element> m_constraints;
    // All that is not a column or a constraint: the name, the options after the list.
    QString m_rest;
};
