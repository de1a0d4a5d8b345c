#pragma once

#include "platform/store/RecordColumn.h"
#include "platform/store/SqlQuery.h"

#include <QList>
#include <span>

class Database;

// A statement selecting the rows that belong to one key (its one placeholder is :key), each
// row copied into a record in the columns' order.
template <typename Record> class KeyedRowsQuery
{
public:
    KeyedRowsQuery(const Database &database, const QString &statement,
                   std::span<const RecordColumn<Record>> columns)
        : m_query(database, statement), m_columns(columns)
    {}

    QList<Record> run(qint32 key)
    {
        m_query.bind(QStringLiteral(":key"), key).exec();
        QList<Record> rows;
        while (m_query.next())
            RecordColumns::Read<Record>(m_query, m_columns, rows.emplace_back());
        m_query.finish();
        return rows;
    }

private:
    SqlQuery m_query;
    std::span<const RecordColumn<Record>> m_columns;
};
