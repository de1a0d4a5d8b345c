/*
 * Builds the document of a numbered report from its rows. Document sends report 14 to QCRunReport
 * and looks every other number up in the Reports table. Report 4 first tries its template file.
 * Otherwise Document writes the title, an optional record and date-range paragraph, and then one
 * table or a no-entries line. Columns chooses the table's columns: the report's own columns that
 * some row carries, or, failing those, every member any row has. ValueText writes dates through
 * DisplayText and any other value through QVariant's own text conversion.
 */
#include "platform/desktop/NumberedReports.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "platform/desktop/LongPatientTemplate.h"
#include "platform/desktop/QCRunReport.h"

#include <QFile>
#include <QVariantMap>
#include <algorithm>
#include <span>

namespace {

using Alignment = ReportColumn::Alignment;

// One column of a fixed report layout: the row member it reads, its heading's text number and its
// alignment.
struct Column
{
    const char *key;
    qint32 heading; // text number
    Alignment alignment;
};

// The session event log's rows carry the members the event log screen lists.
constexpr Column EventLogColumns[] = {
    {"lEventNumber", 5337, Alignment::Right}, {"sDate", 5322, Alignment::Left},
    {"sTime", 566, Alignment::Left},          {"sSeverityLevel", 5339, Alignment::Centre},
    {"sEventMessage", 5340, Alignment::Left},
};

// The worklist as the worklist display shows it, with the captions of its header panels; the
// creation time only where the display shows it.
constexpr Column WorklistColumns[] = {
    {"sCup", 1167, Alignment::Left},       {"sType", 582, Alignment::Left},
    {"sAccession", 1322, Alignment::Left}, {"sName", 1323, Alignment::Left},
    {"sTest", 1161, Alignment::Left},      {"sDilution", 186, Alignment::Right},
    {"sKitLot", 283, Alignment::Left},     {"sStatus", 527, Alignment::Left},
    {"sCreated", 566, Alignment::Left},    {"sLISTests", 5326, Alignment::Left},
};

// The adjustment log as the log lists it, under the captions of its header panels.
constexpr Column AdjustmentLogColumns[] = {
    {"sTestName", 1161, Alignment::Left},  {"nKitLot", 283, Alignment::Centre},
    {"sDate", 1320, Alignment::Centre},    {"sTime", 1321, Alignment::Centre},
    {"sError", 527, Alignment::Centre},    {"sSlope", 516, Alignment::Right},
    {"sIntercept", 272, Alignment::Right},
};

// The LIS list as the LIS screen lists it, under the captions of its column headers.
constexpr Column LISListColumns[] = {
    {"nCupNumber", 1167, Alignment::Right}, {"sDilution", 186, Alignment::Right},
    {"sAccession", 1322, Alignment::Left},  {"sName", 1323, Alignment::Left},
    {"sTest", 1161, Alignment::Left},       {"sResult", 1166, Alignment::Right},
    {"sStatus", 527, Alignment::Left},      {"sFlags", 1164, Alignment::Left},
};

// A numbered report's title and layout; a number missing from Reports gets no document.
struct Report
{
    qint32 number;
    qint32 title;                    // text number
    std::span<const Column> columns; // empty: every member by name
};

// Several numbers share one title text and have no columns of their own, so they print every
// member by name. Report 4 is listed so that it falls back to this layout when its template file
// does not open.
constexpr Report Reports[] = {
    {2, 5330, AdjustmentLogColumns},
    {3, 5331, {}},
    {4, 5331, {}},
    {5, 5331, {}},
    {6, 5332, {}},
    {7, 5332, {}},
    {8, 5333, {}},
    {9, 5333, {}},
    {10, 5334, EventLogColumns},
    {12, 5335, LISListColumns},
    {13, 1197, WorklistColumns},
};

constexpr qint32 RecordText = 5327;
// Appended directly to the registry's reports path, so that path must already end with a
// separator.
const QString LongPatientTemplateName = QStringLiteral("PatientLong.RPX");
constexpr qint32 RangeText = 5328;
constexpr qint32 NoEntriesText = 5329;

bool IsZeroDate(const QDateTime &dateTime)
{
    // An invalid date-time, or one on or before the cut-off date here, counts as no date.
    return !dateTime.isValid() || dateTime.date() <= QDate(1899, 12, 30);
}

QString ValueText(const QVariant &value, const DisplayText &shown)
{
    // Dates and date-times follow the display formats. Every other type goes through
    // QVariant::toString without DisplayText's number format.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return shown.DateTime(value.toDateTime());
    case QMetaType::QDate:
        return shown.Date(value.toDate());
    default:
        return value.toString();
    }
}

bool AnyRowHas(const QVariantList &rows, const QString &key)
{
    // Scans all rows, so a column is kept if even one row has the member; rows without it get an
    // empty cell.
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&key](const QVariant &row) { return row.toMap().contains(key); });
}

// The columns as member keys and table columns.
std::pair<QStringList, QList<ReportColumn>> Columns(const Report &report, const QVariantList &rows,
                                                    const StringTable &texts)
{
    QStringList keys;
    QList<ReportColumn> columns;
    for (const Column &column : report.columns) {
        const QString key = QLatin1String(column.key);
        // Columns that no row carries are dropped, and the rest keep their table order.
        if (!AnyRowHas(rows, key))
            continue;
        keys.append(key);
        columns.append({texts.GetString(column.heading), column.alignment});
    }
    // A report without columns of its own, or rows of another kind (an adjustor's results printed
    // automatically), print every member by name.
    if (!keys.isEmpty())
        return {keys, columns};
    // Keys appear in the order first met. A QVariantMap iterates its keys sorted, so within one
    // row they are alphabetical, and later rows add only the keys they bring new. E.g. rows {b, a}
    // then {c, a} give a, b, c; the headings are the raw member names.
    for (const QVariant &row : rows) {
        const QVariantMap members = row.toMap();
        for (auto it = members.keyBegin(); it != members.keyEnd(); ++it) {
            if (!keys.contains(*it)) {
                keys.append(*it);
                columns.append({*it, Alignment::Left});
            }
        }
    }
    return {keys, columns};
}

ReportTable Table(const Report &report, const QVariantList &rows, const StringTable &texts,
                  const DisplayText &shown)
{
    // The two lists line up index by index, so cell i of a row sits under column i.
    const auto [keys, columns] = Columns(report, rows, texts);
    ReportTable table{columns, {}};
    for (const QVariant &row : rows) {
        const QVariantMap members = row.toMap();
        QStringList cells;
        for (const QString &key : keys)
            cells.append(ValueText(members.value(key), shown));
        table.rows.append(cells);
    }
    return table;
}

} // namespace

namespace NumberedReports {

std::optional<ReportDocument> Document(qint32 reportNumber, qint32 recordID,
                                       const QVariantList &rows, const QDateTime &from,
                                       const QDateTime &to)
{
    // Checked before the table lookup because report 14 has no entry in Reports; the rows and
    // dates are not used for it.
    if (reportNumber == QCRunReportNumber)
        return QCRunReport::Document(recordID);
    const auto report = std::find_if(std::begin(Reports), std::end(Reports),
                                     [=](const Report &r) { return r.number == reportNumber; });
    if (report == std::end(Reports))
        return std::nullopt;
    // Only used when the file opens: a missing or unreadable file falls through to the generic
    // layout. A file that opens but cannot be parsed throws from Apply, and the record and dates
    // are not used.
    if (reportNumber == LongPatientReport) {
        QFile layout(New<Registry>()->Get(Settings::PathToReports) + LongPatientTemplateName);
        if (layout.open(QIODevice::ReadOnly))
            return LongPatientTemplate::Apply(QString::fromUtf8(layout.readAll()), rows);
    }
    const auto texts = New<StringTable>();
    const DisplayText shown;
    // Orientation and blocks start default-constructed; the blocks below are appended in order.
    ReportDocument document{texts->GetString(report->title), {}, {}};
    QStringList about;
    if (recordID != 0)
        about << texts->GetString(RecordText).arg(recordID);
    // Either end alone is enough. The missing end is passed as an empty string, and simplified()
    // collapses the spaces left around it.
    if (!IsZeroDate(from) || !IsZeroDate(to))
        about << texts->GetString(RangeText)
                     .arg(IsZeroDate(from) ? QString() : shown.DateTime(from),
                          IsZeroDate(to) ? QString() : shown.DateTime(to))
                     .simplified();
    if (!about.isEmpty())
        document.blocks.append(ReportText{about.join(QLatin1Char('\n'))});
    // An empty row list prints the no-entries text instead of a table with headings only.
    if (rows.isEmpty())
        document.blocks.append(ReportText{texts->GetString(NoEntriesText)});
    else
        document.blocks.append(Table(*report, rows, *texts, shown));
    return document;
}

} // namespace NumberedReports
