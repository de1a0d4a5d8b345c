#pragma once

#include "platform/store/SqlQuery.h"

#include <QLatin1String>
#include <QStringList>
#include <span>
#include <variant>

// Maps one member of a plain record struct to one column of its table. A table's columns are a
// static array of these, so a new field is one more line and the statements follow.
template <typename Record> struct RecordColumn
{
    using Member = std::variant<qint32 Record::*, qint64 Record::*, double Record::*,
                                bool Record::*, QString Record::*>;

    QLatin1String name;
    Member member;

    QString placeholder() const { return QLatin1Char(':') + name; }
};

namespace RecordColumns {

// "A, B, C": the select list.
template <typename Record> QString NameList(std::span<const RecordColumn<Record>> columns)
{
    QStringList names;
    for (const RecordColumn<Record> &column : columns)
        names << column.name;
    return names.join(QLatin1String(", "));
}

// "A = :A, B = :B": the set list of an update, one placeholder per column.
template <typename Record> QString AssignmentList(std::span<const RecordColumn<Record>> columns)
{
    QStringList assignments;
    for (const RecordColumn<Record> &column : columns)
        assignments << column.name + QLatin1String(" = ") + column.placeholder();
    return assignments.join(QLatin1String(", "));
}

// Copies the current row, selected in column order, into the record (from a SqlQuery or a
// SqliteRows).
template <typename Record, typename Query>
void Read(const Query &query, std::span<const RecordColumn<Record>> columns, Record &record)
{
    int index = 0;
    for (const RecordColumn<Record> &column : columns) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                record.*member = query.template value<Value>(index);
            },
            column.member);
        ++index;
    }
}

// Binds every member of the record to its column's placeholder.
template <typename Record>
void Bind(SqlQuery &query, std::span<const RecordColumn<Record>> columns, const Record &record)
{
    for (const RecordColumn<Record> &column : columns)
        std::visit([&](auto member) { query.bind(column.placeholder(), record.*member); },
                   column.member);
}

} // namespace RecordColumns
