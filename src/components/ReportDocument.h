#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// A printout as the program describes it: a title and its content in order. Where it goes, the
// header every page carries (laboratory, instrument, date, operator), the page numbers and the
// layout on paper are the renderer's.

struct ReportColumn
{
    enum class Alignment { Left, Centre, Right };

    QString heading;
    Alignment alignment = Alignment::Left;
};

// A table prints its column headings again on every page it continues on. Each row holds one
// text per column, as the screen shows it; a missing text prints empty.
struct ReportTable
{
    QList<ReportColumn> columns;
    QList<QStringList> rows;
};

// Free text, wrapped to the width of the page; line breaks start new lines.
struct ReportText
{
    QString text;
};

// A picture (PNG data), as large as the room left on the page allows, keeping its proportions;
// on a new page when less than half the page is left.
struct ReportPicture
{
    QByteArray png;
};

using ReportBlock = std::variant<ReportTable, ReportText, ReportPicture>;

struct ReportDocument
{
    enum class Orientation { Portrait, Landscape };

    QString title;
    Orientation orientation = Orientation::Portrait;
    QList<ReportBlock> blocks;
};
