#pragma once

#include "platform/store/RecordColumn.h"
#include "platform/store/Recordset.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QLatin1String>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Database;

// A recordset of rows that a data-access wrapper steps through: the current row is what the
// record objects bound to it read and assign.
class RowCursor : public Recordset
{
public:
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual bool eof() const = 0;
    virtual void addNew() = 0;
    virtual void remove() = 0;
};

// Where a kind of row lives. columns[0] is the key; the others are written back by an update.
// A table whose source is a join is read-only.
template <typename Record> struct RowTable
{
    QLatin1String table;
    QLatin1String source;
    std::span<const RecordColumn<Record>> columns;
    QLatin1String order;
    bool writable = true;
};

// The rows of one table, all of them or those whose filter column holds one value, read whole
// (the settings screen's recordsets hold tens of rows). Every value is bound; only the column
// names of the RowTable, constants of the store, go into the statement text.
template <typename Record> class RowRecordset final : public RowCursor
{
public:
    RowRecordset(std::shared_ptr<Database> database, const RowTable<Record> &table)
        : m_database(std::move(database)), m_table(table)
    {
        requery();
    }

    // The rows whose column holds the value from the next requery on; nothing for all rows.
    void setFilter(std::optional<QLatin1String> column, qint32 value = 0)
    {
        m_filterColumn = column;
        m_filterValue = value;
    }

    void requery() override
    {
        QString statement = QStringLiteral("SELECT %1 FROM %2")
                                .arg(RecordColumns::NameList(m_table.columns), m_table.source);
        if (m_filterColumn)
            statement += QStringLiteral(" WHERE %1 = :filter").arg(*m_filterColumn);
        statement += QStringLiteral(" ORDER BY %1").arg(m_table.order);
        SqlQuery select(*m_database, statement);
        if (m_filterColumn)
            select.bind(QStringLiteral(":filter"), m_filterValue);
        select.exec();
        std::vector<Record> rows;
        while (select.next()) {
            Record row;
            RecordColumns::Read(select, m_table.columns, row);
            rows.push_back(std::move(row));
        }
        m_rows = std::move(rows);
        m_new.assign(m_rows.size(), false);
        m_position = 0;
    }

    void update() override
    {
        Record &row = record();
        const auto written = m_table.columns.subspan(1);
        refuseReadOnly();
        if (m_new[m_position]) {
            QStringList placeholders;
            for (const RecordColumn<Record> &column : written)
                placeholders << column.placeholder();
            SqlQuery insert(*m_database,
                            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)"
                                           " RETURNING %4")
                                .arg(m_table.table, RecordColumns::NameList(written),
                                     placeholders.join(QLatin1String(", ")), key().name));
            RecordColumns::Bind(insert, written, row);
            row.*std::get<qint32 Record::*>(key().member) = InsertReturningKey(insert);
            m_new[m_position] = false;
            return;
        }
        SqlQuery change(*m_database, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                                         .arg(m_table.table, RecordColumns::AssignmentList(written),
                                              key().name));
        RecordColumns::Bind(change, written, row);
        change.bind(QStringLiteral(":key"), keyOf(row)).exec();
    }

    void moveFirst() override { m_position = 0; }
    void moveNext() override
    {
        if (m_position < m_rows.size())
            ++m_position;
    }
    bool eof() const override { return m_position >= m_rows.size(); }

    void addNew() override
    {
        refuseReadOnly();
        m_rows.push_back(Record{});
        m_new.push_back(true);
        m_position = m_rows.size() - 1;
    }

    void remove() override
    {
        const Record &row = record();
        refuseReadOnly();
        if (!m_new[m_position])
            SqlQuery(
                *m_database,
                QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(m_table.table, key().name))
                .bind(QStringLiteral(":key"), keyOf(row))
                .exec();
        m_rows.erase(m_rows.begin() + qsizetype(m_position));
        m_new.erase(m_new.begin() + qsizetype(m_position));
    }

    // Makes the first row that matches current; true when one does, else the recordset is at
    // its end.
    template <typename Match> bool find(Match &&match)
    {
        for (m_position = 0; m_position < m_rows.size(); ++m_position) {
            if (match(m_rows[m_position]))
                return true;
        }
        return false;
    }

    // The current row; raises at the end of the recordset or after close.
    Record &record()
    {
        if (!isOpen())
            StoreError::Raise(StoreError::NotOpen, QStringLiteral("The recordset is closed."));
        if (eof())
            StoreError::Raise(StoreError::Failed,
                              QStringLiteral("Either BOF or EOF is True, or the current record "
                                             "has been deleted."));
        return m_rows[m_position];
    }

private:
    const RecordColumn<Record> &key() const { return m_table.columns[0]; }
    qint32 keyOf(const Record &row) const { return row.*std::get<qint32 Record::*>(key().member); }
    void refuseReadOnly() const
    {
        if (!m_table.writable)
            StoreError::Raise(StoreError::Refused,
                              QStringLiteral("%1 is read-only here.").arg(m_table.source));
    }

    std::shared_ptr<Database> m_database;
    RowTable<Record> m_table;
    std::optional<QLatin1String> m_filterColumn;
    qint32 m_filterValue = 0;
    std::vector<Record> m_rows;
    std::vector<bool> m_new;
    std::size_t m_position = 0;
};
