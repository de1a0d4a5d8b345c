#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The text of a list report, line by line.
namespace ReportLines {

// The report's title; nothing for a number that has no report.
std::optional<QString> Title(qint32 reportNumber);
// The lines under the title: the record and the date range when given (zero dates mean none),
// a heading of the column names, then one line of values per row.
QStringList Body(qint32 reportNumber, qint32 recordID, const QVariantList &rows,
                 const QDateTime &from, const QDateTime &to);

} // namespace ReportLines
