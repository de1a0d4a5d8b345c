/*
 * Turns a list report into plain text lines. Title looks its number up in a fixed table; Body
 * writes the record and date range, the print time and a blank line, then a heading and one line
 * per row. A map row prints its values in column order joined by " | ", with the columns taken
 * from the report's own list when it has one, else from the rows' member names.
 */
#include "platform/desktop/ReportLines.h"

#include <QVariantMap>
#include <algorithm>
#include <span>

namespace {

struct ReportTitle
{
    qint32 number;
    const char *title;
};

// Several numbers share a title, and a number not listed, such as 11, makes Title return nothing.
constexpr ReportTitle Titles[] = {
    {2, "Adjustment Log"},  {3, "Patient Report"},  {4, "Patient Report"},
    {5, "Patient Report"},  {6, "Control Report"},  {7, "Control Report"},
    {8, "Verifier Report"}, {9, "Verifier Report"}, {10, "Session Event Log"},
    {12, "LIS List"},       {13, "Worklist"},       {14, "QC Run"},
};

struct Column
{
    const char *key;
    const char *heading;
};

// The rows of the session event log carry the members the event log screen lists.
constexpr Column EventLogColumns[] = {
    {"lEventNumber", "Event Number"},
    {"sDate", "Date"},
    {"sTime", "Time"},
    {"sSeverityLevel", "Severity Level"},
    {"sEventMessage", "Event Message"},
};

// The printed worklist, in the order of the worklist display's columns.
constexpr Column WorklistColumns[] = {
    {"nCup", "Cup"},        {"sType", "Type"},     {"sAccession", "Accession"},
    {"sName", "Name"},      {"sTest", "Test"},     {"sDilution", "Dilution"},
    {"nKitLot", "Kit Lot"}, {"sStatus", "Status"}, {"sLISTests", "LIS Tests"},
};

// The reports whose rows have columns of their own; the others print every member by name.
struct ReportColumns
{
    qint32 number;
    std::span<const Column> columns;
};

// Only reports 10 and 13 use their own columns; every other number falls back to the rows' member
// names.
constexpr ReportColumns OwnColumns[] = {
    {10, EventLogColumns},
    {13, WorklistColumns},
};

const QString Separator = QStringLiteral(" | ");

bool IsZeroDate(const QDateTime &dateTime)
{
    // An invalid date-time, or one dated no later than the date compared here, counts as no date.
    return !dateTime.isValid() || dateTime.date() <= QDate(1899, 12, 30);
}

QString ValueText(const QVariant &value)
{
    // Dates print year first, to the second; other types use QVariant's own text conversion.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}

// The columns of the report: its own, else every member of the rows by name.
QList<std::pair<QString, QString>> Columns(qint32 reportNumber, const QVariantList &rows)
{
    QList<std::pair<QString, QString>> columns;
    // Own columns are returned even when rows lack those members, whose cells then print empty.
    for (const ReportColumns &report : OwnColumns) {
        if (report.number != reportNumber)
            continue;
        for (const Column &column : report.columns)
            columns.append({QLatin1String(column.key), QLatin1String(column.heading)});
        return columns;
    }
    // Otherwise the columns are the union of all rows' member names in first-seen order, each name
    // its own heading; a map yields its keys sorted, so rows {b, a} and {c, a} give a, b, c.
    for (const QVariant &row : rows) {
        const QVariantMap members = row.toMap();
        for (auto it = members.keyBegin(); it != members.keyEnd(); ++it) {
            if (!std::any_of(columns.cbegin(), columns.cend(),
                             [&](const auto &column) { return column.first == *it; }))
                columns.append({*it, *it});
        }
    }
    return columns;
}

QString RowLine(const QVariant &row, const QList<std::pair<QString, QString>> &columns)
{
    // A row that is not a map prints as its value alone.
    if (row.typeId() != QMetaType::QVariantMap)
        return ValueText(row);
    const QVariantMap members = row.toMap();
    QStringList values;
    for (const auto &column : columns)
        values << ValueText(members.value(column.first));
    return values.join(Separator);
}

} // namespace

namespace ReportLines {

std::optional<QString> Title(qint32 reportNumber)
{
    for (const ReportTitle &entry : Titles) {
        if (entry.number == reportNumber)
            return QString::fromLatin1(entry.title);
    }
    return std::nullopt;
}

QStringList Body(qint32 reportNumber, qint32 recordID, const QVariantList &rows,
                 const QDateTime &from, const QDateTime &to)
{
    QStringList lines;
    // A record ID of 0 means none.
    if (recordID != 0)
        lines << QStringLiteral("Record %1").arg(recordID);
    // With only one end given, the other prints empty and simplified removes the doubled space,
    // giving "From <from> to" or "From to <to>".
    if (!IsZeroDate(from) || !IsZeroDate(to))
        lines << QStringLiteral("From %1 to %2")
                     .arg(IsZeroDate(from) ? QString() : ValueText(from),
                          IsZeroDate(to) ? QString() : ValueText(to))
                     .simplified();
    lines << QStringLiteral("Printed %1").arg(ValueText(QDateTime::currentDateTime()));
    lines << QString();
    // An empty report still carries its record, range and print-time lines before "No entries."
    if (rows.isEmpty()) {
        lines << QStringLiteral("No entries.");
        return lines;
    }
    const QList<std::pair<QString, QString>> columns = Columns(reportNumber, rows);
    QStringList headings;
    for (const auto &column : columns)
        headings << column.second;
    // Headings are empty only when no column exists, as when no row is a map with members; the
    // heading line is then left out.
    if (!headings.isEmpty())
        lines << headings.join(Separator);
    for (const QVariant &row : rows)
        lines << RowLine(row, columns);
    return lines;
}

} // namespace ReportLines
