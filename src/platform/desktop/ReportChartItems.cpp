/*
 * Turns a ReportChart into page items (texts and lines) inside a given box. ChartPainter measures
 * the guide labels to size the plot and maps values to heights through the range ValueRange finds.
 * It draws each guide with its label placed by GuideLabelPlaces, then the frame, then the series
 * joined point to point with a cross at each point, and finally the date labels under the plot.
 * Items collect in m_items in drawing order and are moved out once, so one painter serves one
 * chart.
 */
#include "platform/desktop/ReportChartItems.h"

#include "platform/desktop/GuideLabelPlaces.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

using Item = std::variant<PrintTargetPage::Text, PrintTargetPage::Picture, PrintTargetPage::Line>;

const QColor FrameColor(Qt::black);
const QColor SeriesColor(0, 70, 140);
const QColor FlaggedColor(200, 0, 0);

struct Pen
{
    QColor color;
    double points;
};

// Faint, and any value outside the listed tones, gets the thin grey pen.
Pen GuidePen(ReportChart::Tone tone)
{
    switch (tone) {
    case ReportChart::Tone::Target:
        return {QColor(0, 120, 0), 1.0};
    case ReportChart::Tone::Warning:
        return {QColor(230, 140, 0), 0.75};
    case ReportChart::Tone::Alarm:
        return {QColor(200, 0, 0), 0.75};
    case ReportChart::Tone::Limit:
        return {QColor(90, 0, 160), 1.0};
    case ReportChart::Tone::Faint:
        break;
    }
    return {QColor(180, 180, 180), 0.5};
}

class ChartPainter
{
public:
    ChartPainter(QPaintDevice &device, const QFont &body, const QFont &bold)
        : m_device(device), m_body(body), m_bold(bold), m_bodyMetrics(body, &device)
    {}

    std::vector<Item> draw(const ReportChart &chart, const QRectF &box);

private:
    // Pen widths are in points; at 72 points per inch this scales them by the device's vertical
    // logical DPI, e.g. 0.75 pt at 300 dpi is 3.125 device units.
    double pointsToDevice(double points) const { return points * m_device.logicalDpiY() / 72.0; }
    void line(const QLineF &segment, const Pen &pen)
    {
        m_items.push_back(PrintTargetPage::Line{segment, pointsToDevice(pen.points), pen.color});
    }
    void text(const QFont &font, const QPointF &baseline, const QString &text)
    {
        m_items.push_back(PrintTargetPage::Text{font, baseline, text});
    }
    void mark(const QPointF &centre, double half, const Pen &pen)
    {
        line(QLineF(centre + QPointF(-half, -half), centre + QPointF(half, half)), pen);
        line(QLineF(centre + QPointF(-half, half), centre + QPointF(half, -half)), pen);
    }
    void frame(const QRectF &plot)
    {
        const Pen pen{FrameColor, 0.75};
        line(QLineF(plot.topLeft(), plot.topRight()), pen);
        line(QLineF(plot.bottomLeft(), plot.bottomRight()), pen);
        line(QLineF(plot.topLeft(), plot.bottomLeft()), pen);
        line(QLineF(plot.topRight(), plot.bottomRight()), pen);
    }
    void pointLabels(const ReportChart &chart, const QRectF &plot, double step);

    QPaintDevice &m_device;
    QFont m_body;
    QFont m_bold;
    QFontMetricsF m_bodyMetrics;
    std::vector<Item> m_items;
};

// Takes in every point and guide, so none falls outside the plot.
std::pair<double, double> ValueRange(const ReportChart &chart)
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const ReportChart::Point &point : chart.points) {
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    for (const ReportChart::Guide &guide : chart.guides) {
        low = std::min(low, guide.value);
        high = std::max(high, guide.value);
    }
    // Happens only when there are no points and no guides, since low then stays above high.
    if (low > high)
        return {0, 1};
    // Adds a 5% margin on each side. When all values are equal, the margin is a tenth of the value
    // but at least 1: all at 50 gives 45 to 55, and all at 0 gives -1 to 1. Either way high - low
    // stays non-zero for yOf.
    const double margin = high > low ? (high - low) * 0.05 : std::max(std::fabs(high) * 0.1, 1.0);
    return {low - margin, high + margin};
}

std::vector<Item> ChartPainter::draw(const ReportChart &chart, const QRectF &box)
{
    const double lineHeight = m_bodyMetrics.lineSpacing();
    text(m_bold, QPointF(box.left(), box.top() + QFontMetricsF(m_bold, &m_device).ascent()),
         chart.caption);
    double labelWidth = 0;
    for (const ReportChart::Guide &guide : chart.guides)
        labelWidth = std::max(labelWidth, m_bodyMetrics.horizontalAdvance(guide.label));
    const double gap = m_bodyMetrics.averageCharWidth();
    // The plot starts a line and a half below the caption's top and leaves a line and a half under
    // it for the date labels. Its width leaves the label column its widest label plus two gaps,
    // but never drops below half the box.
    const QRectF plot(box.left(), box.top() + lineHeight * 1.5,
                      std::max(box.width() - labelWidth - 2 * gap, box.width() / 2),
                      box.height() - lineHeight * 3);
    const auto [low, high] = ValueRange(chart);
    // Maps low to the plot's bottom edge and high to its top, since y grows downward on the page.
    const auto yOf = [&, low = low, high = high](double value) {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    };

    // Every guide keeps its label: one that would overlap a neighbour's moves aside, joined to
    // its line by a short lead in the line's colour.
    std::vector<double> lineYs;
    for (const ReportChart::Guide &guide : chart.guides)
        lineYs.push_back(yOf(guide.value));
    // Labels are kept between the plot's top and bottom and at least a line apart, so close guides
    // each still get a readable label.
    const std::vector<double> labelYs =
        GuideLabelPlaces(lineHeight, plot.top(), plot.bottom()).Of(lineYs);
    const double labelLeft = plot.right() + gap;
    for (std::size_t index = 0; index < lineYs.size(); ++index) {
        const ReportChart::Guide &guide = chart.guides[qsizetype(index)];
        const double y = lineYs[index];
        const Pen pen = GuidePen(guide.tone);
        line(QLineF(plot.left(), y, plot.right(), y), pen);
        // A lead is drawn only when the label moved at least one device unit off its line.
        if (std::fabs(labelYs[index] - y) >= 1)
            line(QLineF(plot.right(), y, labelLeft - gap / 4, labelYs[index]), pen);
        // Puts the baseline about half an ascent below the label's place, so the text sits roughly
        // centred on it.
        text(m_body, QPointF(labelLeft, labelYs[index] + m_bodyMetrics.ascent() / 2 - 1),
             guide.label);
    }
    frame(plot);

    const qsizetype count = chart.points.size();
    // Each point gets an equal slot and sits at its centre; the max with 1 avoids dividing by zero
    // when there are no points.
    const double step = plot.width() / double(std::max<qsizetype>(count, 1));
    const auto xOf = [&](qsizetype index) {
        return plot.left() + step * (double(index) + 0.5);
    };
    const Pen series{SeriesColor, 1.0};
    // The series segments are listed before the crosses, so the crosses come after the line in the
    // item list.
    for (qsizetype index = 1; index < count; ++index)
        line(QLineF(xOf(index - 1), yOf(chart.points[index - 1].value), xOf(index),
                    yOf(chart.points[index].value)),
             series);
    // Crosses shrink to a third of a slot when points are dense; otherwise they reach 2.5 points
    // each way.
    const double half = std::min(step / 3, pointsToDevice(2.5));
    for (qsizetype index = 0; index < count; ++index) {
        const ReportChart::Point &point = chart.points[index];
        const QPointF centre(xOf(index), yOf(point.value));
        const Pen pen{point.flagged ? FlaggedColor : SeriesColor, 1.0};
        mark(centre, half, pen);
        // The marked run gets a larger, thicker cross and a thin vertical line through the plot's
        // full height.
        if (index == chart.marked) {
            mark(centre, half * 1.8, {pen.color, 1.5});
            line(QLineF(centre.x(), plot.top(), centre.x(), plot.bottom()), {pen.color, 0.3});
        }
    }
    pointLabels(chart, plot, step);
    return std::move(m_items);
}

// Under the plot, every label whose text clears the one shown before it; the marked point's
// label always shows.
void ChartPainter::pointLabels(const ReportChart &chart, const QRectF &plot, double step)
{
    // Labels sit one line below the plot's bottom, in the room the plot left free.
    const double baseline = plot.bottom() + m_bodyMetrics.lineSpacing();
    const double gap = m_bodyMetrics.averageCharWidth();
    double shownRight = std::numeric_limits<double>::lowest();
    const qsizetype marked = chart.marked;
    // The marked label's left edge is worked out first so that earlier labels yield to it; with no
    // valid mark it lies beyond any label.
    const double markedLeft =
        marked >= 0 && marked < chart.points.size()
            ? plot.left() + step * (double(marked) + 0.5) -
                  m_bodyMetrics.horizontalAdvance(chart.points[marked].label) / 2
            : std::numeric_limits<double>::max();
    for (qsizetype index = 0; index < chart.points.size(); ++index) {
        const QString &label = chart.points[index].label;
        const double width = m_bodyMetrics.horizontalAdvance(label);
        const double left = plot.left() + step * (double(index) + 0.5) - width / 2;
        // A label shows when it starts at least a gap after the last one shown. Unless it is the
        // marked one, it must also end a gap before the marked label or start after the marked
        // label's left edge.
        const bool clears =
            left >= shownRight + gap &&
            (index == marked || left + width + gap <= markedLeft || left > markedLeft);
        if (label.isEmpty() || !clears)
            continue;
        // Clamped to the plot's left edge so the first label does not run out of the plot to the
        // left.
        text(m_body, QPointF(std::max(left, plot.left()), baseline), label);
        shownRight = left + width;
    }
}

} // namespace

std::vector<Item> ReportChartItems(const ReportChart &chart, const QRectF &box,
                                   QPaintDevice &device, const QFont &body, const QFont &bold)
{
    // A fresh painter for each call, because draw moves its items out.
    return ChartPainter(device, body, bold).draw(chart, box);
}
