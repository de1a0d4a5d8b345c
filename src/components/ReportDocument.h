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

// A line chart of values in their order against horizontal guides (a target and the lines
// around it), as wide as the page. Flagged points and the marked one stand out; the labels
// under the points are shown as far as they fit.
struct ReportChart
{
    // How a guide is drawn: the target, a faint line, a warning line, an alarm line, a limit.
    enum class Tone { Target, Faint, Warning, Alarm, Limit };

    struct Guide
    {
        QString label;
        double value = 0;
        Tone tone = Tone::Faint;
    };

    struct Point
    {
        double value = 0;
        QString label;
        bool flagged = false;
    };

    QString caption;
    QList<Point> points;
    QList<Guide> guides;
    qsizetype marked = -1; // index into points, -1 none
};

using ReportBlock = std::variant<ReportTable, ReportText, ReportPicture, ReportChart>;

struct ReportDocument
{
    enum class Orientation { Portrait, Landscape };

    QString title;
    Orientation orientation = Orientation::Portrait;
    QList<ReportBlock> blocks;
};
