/*
 * Lays a report document out as printable pages, each opening with the title, the header fields
 * two to a line and a rule, with the foot kept free for a centred page number. ReportPages hands
 * every block to one Composer, whose add overloads draw at a running y and call newPage when
 * content would cross the bottom; finish stamps the page numbers once the count is known. Tables
 * are sized by FitWidths, wrapped by FitTextLines and repeat their headings on each page they
 * continue onto. Positions are in device units of the given paint device.
 */
#include "platform/desktop/ReportPages.h"

#include "platform/controls/PrintTextLines.h"
#include "platform/desktop/ReportChartItems.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const QString FontFamily = QStringLiteral("Arial");
constexpr double TitlePoints = 14;
constexpr double BodyPoints = 9;
constexpr double PageNumberPoints = 8;
constexpr double RulePoints = 0.75;
constexpr double RowRulePoints = 0.4;
const QColor HeadingRuleColor(Qt::black);
const QColor RowRuleColor(190, 190, 190);
// The space between two columns, in average character widths of the body font.
constexpr double ColumnGapChars = 2;

QFont ReportFont(double points, bool bold)
{
    QFont font(FontFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Each column as wide as its widest text. When the columns together are wider than the page,
// those wider than an even share of the room left are narrowed in proportion to their width, so
// a long message column gives way before a short code column does.
QList<double> FitWidths(QList<double> widths, double available)
{
    // Nothing narrows when the natural widths fit. Otherwise each pass keeps every column no wider
    // than an even share of the room still unclaimed, until a pass keeps none.
    if (std::accumulate(widths.cbegin(), widths.cend(), 0.0) <= available)
        return widths;
    QList<bool> kept(widths.size(), false);
    double room = available;
    for (bool changed = true; changed;) {
        changed = false;
        const auto open = std::count(kept.cbegin(), kept.cend(), false);
        if (open == 0)
            break;
        // The share is fixed for a whole pass. Example: widths 100, 300, 600 in 600 (sum 1000):
        // the first pass (share 200) keeps 100, leaving 500; the second (share 250) keeps nothing
        // and stops.
        const double share = room / double(open);
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (!kept[i] && widths[i] <= share) {
                kept[i] = true;
                room -= widths[i];
                changed = true;
            }
        }
    }
    double narrowed = 0;
    for (qsizetype i = 0; i < widths.size(); ++i)
        narrowed += kept[i] ? 0 : widths[i];
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // The columns not kept split the remaining room in proportion to their widths: 300 and 600
        // share 500 as about 166.7 and 333.3, so the total is exactly 600.
        if (!kept[i])
            widths[i] = room * widths[i] / narrowed;
    }
    return widths;
}

// The pages of one report, filled from the top down.
class Composer
{
public:
    Composer(const QString &title, const ReportHeader &header, QPaintDevice &device,
             const QSizeF &area)
        : m_title(title), m_header(header), m_device(device), m_area(area),
          m_titleFont(ReportFont(TitlePoints, true)), m_body(ReportFont(BodyPoints, false)),
          m_bold(ReportFont(BodyPoints, true)),
          m_pageNumberFont(ReportFont(PageNumberPoints, false)),
          m_line(QFontMetricsF(m_body, &device).lineSpacing())
    {
        // Two page-number line spacings are kept free at the foot, where finish puts the page
        // number.
        m_bottom = m_area.height() - 2 * QFontMetricsF(m_pageNumberFont, &device).lineSpacing();
        newPage();
    }

    void add(const ReportTable &table);
    void add(const ReportText &text);
    void add(const ReportPicture &picture);
    void add(const ReportChart &chart);
    std::vector<PrintTargetPage> finish();

private:
    // Column geometry computed once per table and reused on every page it spans; headingLines is
    // the line count of the tallest wrapped heading.
    struct Layout
    {
        QList<double> lefts;
        QList<double> widths;
        QList<QStringList> headings;
        qsizetype headingLines = 0;
    };

    void newPage();
    void putHeader();
    void putHeadings(const ReportTable &table, const Layout &layout);
    Layout layOut(const ReportTable &table) const;
    QStringList cellLines(const QString &text, double width) const;
    double width(const QFont &font, const QString &text) const;
    void put(const QFont &font, double x, const QString &text);
    void putAligned(const QString &text, double left, double width,
                    ReportColumn::Alignment alignment);
    void rule(double points, const QColor &color, double right);
    double bodyRoom() const { return m_bottom - m_bodyTop; }

    QString m_title;
    const ReportHeader &m_header;
    QPaintDevice &m_device;
    QSizeF m_area;
    QFont m_titleFont;
    QFont m_body;
    QFont m_bold;
    QFont m_pageNumberFont;
    double m_line; // the line spacing of the body font
    // m_bottom is the lowest y body content may reach, m_bodyTop where content starts under the
    // current page's header, and m_y the top of the next line to draw.
    double m_bottom = 0;
    double m_bodyTop = 0;
    double m_y = 0;
    std::vector<PrintTargetPage> m_pages;
};

double Composer::width(const QFont &font, const QString &text) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text);
}

void Composer::put(const QFont &font, double x, const QString &text)
{
    const double ascent = QFontMetricsF(font, &m_device).ascent();
    m_pages.back().items.push_back(PrintTargetPage::Text{font, QPointF(x, m_y + ascent), text});
}

void Composer::putAligned(const QString &text, double left, double width,
                          ReportColumn::Alignment alignment)
{
    const QFont &font = m_body;
    const double room = width - this->width(font, text);
    switch (alignment) {
    case ReportColumn::Alignment::Right:
        put(font, left + room, text);
        break;
    case ReportColumn::Alignment::Centre:
        put(font, left + room / 2, text);
        break;
    case ReportColumn::Alignment::Left:
        put(font, left, text);
        break;
    }
}

void Composer::rule(double points, const QColor &color, double right)
{
    // Points become device units at the vertical logical DPI: a 0.75 pt rule at 600 dpi is 6.25
    // units wide.
    const double width = points * m_device.logicalDpiY() / 72.0;
    m_pages.back().items.push_back(PrintTargetPage::Line{QLineF(0, m_y, right, m_y), width, color});
}

void Composer::newPage()
{
    m_pages.emplace_back();
    m_y = 0;
    putHeader();
    m_bodyTop = m_y;
}

// The title, the header's fields two to a line, and a rule under them.
void Composer::putHeader()
{
    put(m_titleFont, 0, m_title);
    m_y += QFontMetricsF(m_titleFont, &m_device).lineSpacing() * 1.3;
    const double half = m_area.width() / 2;
    const QFontMetricsF metrics(m_body, &m_device);
    for (qsizetype i = 0; i < m_header.fields.size(); ++i) {
        const ReportHeader::Field &field = m_header.fields[i];
        // Even-indexed fields go left and odd ones right; the line advances after each right one
        // and after a last unpaired one, so five fields take three lines.
        const double left = i % 2 == 0 ? 0 : half;
        const QString caption = field.caption + QStringLiteral(": ");
        const double captionWidth = width(m_bold, caption);
        put(m_bold, left, caption);
        put(m_body, left + captionWidth,
            metrics.elidedText(field.value, Qt::ElideRight, half - captionWidth - m_line));
        if (i % 2 == 1 || i + 1 == m_header.fields.size())
            m_y += m_line;
    }
    m_y += m_line * 0.4;
    rule(RulePoints, HeadingRuleColor, m_area.width());
    m_y += m_line;
}

QStringList Composer::cellLines(const QString &text, double width) const
{
    return FitTextLines(text, m_body, &m_device, width);
}

Composer::Layout Composer::layOut(const ReportTable &table) const
{
    Layout layout;
    const double gap = QFontMetricsF(m_body, &m_device).averageCharWidth() * ColumnGapChars;
    QList<double> natural;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        double widest = width(m_bold, table.columns[column].heading);
        for (const QStringList &row : table.rows) {
            // Each line of a multi-line cell is measured alone, and a row lacking this column
            // counts as empty.
            for (const QString &line : row.value(column).split(QLatin1Char('\n')))
                widest = std::max(widest, width(m_body, line));
        }
        natural.append(std::ceil(widest) + 1);
    }
    // The n − 1 gaps come off the page width first, so only the columns themselves are narrowed.
    layout.widths = FitWidths(natural, m_area.width() - gap * double(natural.size() - 1));
    double left = 0;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        layout.lefts.append(left);
        left += layout.widths[column] + gap;
        layout.headings.append(
            FitTextLines(table.columns[column].heading, m_bold, &m_device, layout.widths[column]));
        layout.headingLines = std::max(layout.headingLines, layout.headings.last().size());
    }
    return layout;
}

void Composer::putHeadings(const ReportTable &table, const Layout &layout)
{
    const double top = m_y;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        m_y = top;
        for (const QString &line : layout.headings[column]) {
            const double room = layout.widths[column] - width(m_bold, line);
            const ReportColumn::Alignment alignment = table.columns[column].alignment;
            const double shift = alignment == ReportColumn::Alignment::Right    ? room
                                 : alignment == ReportColumn::Alignment::Centre ? room / 2
                                                                                : 0;
            put(m_bold, layout.lefts[column] + shift, line);
            m_y += m_line;
        }
    }
    // Below the tallest heading come a small gap, a black rule as wide as the table and another
    // gap, together half a line, as headingHeight in add assumes.
    m_y = top + double(layout.headingLines) * m_line + m_line * 0.2;
    rule(RulePoints, HeadingRuleColor, layout.lefts.last() + layout.widths.last());
    m_y += m_line * 0.3;
}

void Composer::add(const ReportTable &table)
{
    if (table.columns.isEmpty())
        return;
    const Layout layout = layOut(table);
    const double headingHeight = double(layout.headingLines) * m_line + m_line * 0.5;
    const double rowGap = m_line * 0.3;
    // The check below moves the table to a new page when its headings, one line and a row gap
    // would cross the bottom, but never when the page body is still empty.
    const double tableRight = layout.lefts.last() + layout.widths.last();
    // Headings never stand alone at the foot of a page.
    if (m_y > m_bodyTop && m_y + headingHeight + m_line + rowGap > m_bottom)
        newPage();
    putHeadings(table, layout);
    for (const QStringList &row : table.rows) {
        QList<QStringList> cells;
        qsizetype lines = 1;
        for (qsizetype column = 0; column < table.columns.size(); ++column) {
            // Each cell wraps to its column; the row is as tall as its longest cell, and at least
            // one line.
            cells.append(cellLines(row.value(column), layout.widths[column]));
            lines = std::max(lines, cells.last().size());
        }
        const double rowHeight = double(lines) * m_line + rowGap;
        // A row crossing the bottom moves whole only if it fits on a fresh page below repeated
        // headings; a taller row is instead split line by line by the check inside the loop.
        if (m_y + rowHeight > m_bottom && rowHeight <= bodyRoom() - headingHeight) {
            newPage();
            putHeadings(table, layout);
        }
        for (qsizetype line = 0; line < lines; ++line) {
            if (m_y + m_line > m_bottom) {
                newPage();
                putHeadings(table, layout);
            }
            // A cell with fewer lines than the row prints empty strings for the remaining lines.
            for (qsizetype column = 0; column < cells.size(); ++column)
                putAligned(cells[column].value(line), layout.lefts[column], layout.widths[column],
                           table.columns[column].alignment);
            m_y += m_line;
        }
        // The row rule sits midway in the gap after the row's last line.
        m_y += rowGap / 2;
        rule(RowRulePoints, RowRuleColor, tableRight);
        m_y += rowGap / 2;
    }
    m_y += m_line;
}

void Composer::add(const ReportText &text)
{
    for (const QString &line : FitTextLines(text.text, m_body, &m_device, m_area.width())) {
        if (m_y + m_line > m_bottom)
            newPage();
        put(m_body, 0, line);
        m_y += m_line;
    }
    m_y += m_line;
}

void Composer::add(const ReportPicture &picture)
{
    const QImage image = QImage::fromData(picture.png, "PNG");
    if (image.isNull())
        return;
    // A picture starts a new page when less than half a page body remains and the page already has
    // content; it is then scaled up or down to the largest size that fits the width and the
    // remaining height.
    if (m_y > m_bodyTop && m_bottom - m_y < bodyRoom() / 2)
        newPage();
    const QSizeF room(m_area.width(), m_bottom - m_y);
    const QSizeF size = QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio);
    m_pages.back().items.push_back(
        PrintTargetPage::Picture{image, QRectF(QPointF(0, m_y), size), QRectF(image.rect())});
    m_y += size.height() + m_line;
}

// A chart is as high as half the page is wide, and starts a new page rather than break.
void Composer::add(const ReportChart &chart)
{
    // Example: on a page 2000 units wide with 1500 of body room the chart is 1000 high; with only
    // 800 of body room it takes 800.
    const double height = std::min(m_area.width() / 2, bodyRoom());
    if (m_y > m_bodyTop && m_y + height > m_bottom)
        newPage();
    for (auto &item :
         ReportChartItems(chart, QRectF(0, m_y, m_area.width(), height), m_device, m_body, m_bold))
        m_pages.back().items.push_back(std::move(item));
    m_y += height + m_line;
}

std::vector<PrintTargetPage> Composer::finish()
{
    const QFontMetricsF metrics(m_pageNumberFont, &m_device);
    const qsizetype count = qsizetype(m_pages.size());
    for (qsizetype page = 0; page < count; ++page) {
        // With a pattern "Page %1 of %2", the second of five pages reads "Page 2 of 5".
        const QString number = m_header.pageOfPages.arg(page + 1).arg(count);
        // Centred across the width, with the baseline one descent above the area's bottom.
        const QPointF baseline((m_area.width() - metrics.horizontalAdvance(number)) / 2,
                               m_area.height() - metrics.descent());
        m_pages[size_t(page)].items.push_back(
            PrintTargetPage::Text{m_pageNumberFont, baseline, number});
    }
    // The pages are moved out, so finish must be the last call made on a composer.
    return std::move(m_pages);
}

} // namespace

std::vector<PrintTargetPage> ReportPages(const ReportDocument &document, const ReportHeader &header,
                                         QPaintDevice &device, const QSizeF &area)
{
    // The constructor has already opened a page, so a document without blocks still yields one
    // page with its header and page number.
    Composer composer(document.title, header, device, area);
    for (const ReportBlock &block : document.blocks)
        std::visit([&composer](const auto &content) { composer.add(content); }, block);
    return composer.finish();
}
