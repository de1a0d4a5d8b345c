/*
 * Turns one kind's table description into three statements, each prepared once per object. select
 * reads an entry whole, with its Worklist columns, its writable columns and its read-only columns,
 * in the order of m_columns. insert and update write only the writable columns of the kind's row,
 * keyed by :id. The Worklist row itself is not written here.
 */
#pragma once

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/worklist/WorklistKindTable.h"
#include "platform/store/worklist/WorklistTable.h"

#include <QStringList>
#include <optional>
#include <vector>

// The statements of one kind that know its record: reading an entry whole (its Worklist row
// joined with its kind's row) and writing its kind's row.
template <typename Record> class WorklistKindStatements
{
public:
    // m_select is built from m_columns, so m_columns must stay declared before m_select for the
    // member initialisation to see it filled.
    WorklistKindStatements(const Database &database, const WorklistKindTable<Record> &table)
        : m_columns(SelectColumns(table)), m_table(table),
          m_select(database, SelectStatement(table, m_columns)),
          m_insert(database, InsertStatement(table)), m_update(database, UpdateStatement(table))
    {}

    // The entry with that key, when the kind has it.
    std::optional<Record> select(qint32 id)
    {
        // Binding the kind as well as the key means a key that belongs to another kind finds no
        // row, and select returns nullopt.
        m_select.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":kind"), m_table.names.kind)
            .exec();
        std::optional<Record> record;
        if (m_select.next()) {
            // The record is default-constructed, then filled from the row in the order of
            // m_columns.
            record.emplace();
            RecordColumns::Read<Record>(m_select, m_columns, *record);
        }
        m_select.finish();
        return record;
    }

    void insert(const Record &record)
    {
        // The key goes in through :id, set apart from the columns; nothing is returned or checked.
        RecordColumns::Bind<Record>(m_insert, m_table.columns, record);
        m_insert.bind(QStringLiteral(":id"), record.id).exec();
    }

    // False when the entry's row is no longer there.
    bool update(const Record &record)
    {
        RecordColumns::Bind<Record>(m_update, m_table.columns, record);
        m_update.bind(QStringLiteral(":id"), record.id).exec();
        // The key identifies at most one row, so 1 means it was written and 0 means it is gone.
        return m_update.rowsAffected() == 1;
    }

private:
    static std::vector<RecordColumn<Record>> SelectColumns(const WorklistKindTable<Record> &table)
    {
        std::vector<RecordColumn<Record>> columns;
        // The order (Worklist columns, writable, read-only) is the order of the SELECT list, which
        // Read follows.
        for (const auto &part :
             {WorklistTable::Columns<Record>(), table.columns, table.readOnlyColumns})
            columns.insert(columns.end(), part.begin(), part.end());
        return columns;
    }

    static QString SelectStatement(const WorklistKindTable<Record> &table,
                                   std::span<const RecordColumn<Record>> columns)
    {
        // %5, the Worklist key, serves both as the join target and as the WHERE key.
        return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %5 = :id AND %6 = :kind")
            .arg(RecordColumns::NameList(columns), WorklistTable::Name, table.names.table,
                 table.names.key, WorklistTable::Id, WorklistTable::Kind);
    }

    static QString InsertStatement(const WorklistKindTable<Record> &table)
    {
        QStringList placeholders;
        for (const RecordColumn<Record> &column : table.columns)
            placeholders << column.placeholder();
        // The key column and :id come first, then each column's placeholder in the order of the
        // name list.
        return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:id, %4)")
            .arg(table.names.table, table.names.key, RecordColumns::NameList(table.columns),
                 placeholders.join(QLatin1String(", ")));
    }

    static QString UpdateStatement(const WorklistKindTable<Record> &table)
    {
        // Only the kind's row changes; the key in the WHERE clause is never reassigned.
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
            .arg(table.names.table, RecordColumns::AssignmentList(table.columns), table.names.key);
    }

    std::vector<RecordColumn<Record>> m_columns;
    // A reference: the table description must outlive these statements.
    const WorklistKindTable<Record> &m_table;
    SqlQuery m_select;
    SqlQuery m_insert;
    SqlQuery m_update;
};
