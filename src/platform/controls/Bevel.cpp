/*
 * Draws the bevel one pixel ring at a time, shrinking the rectangle by a pixel on each side after
 * every ring.
 */
#include "platform/controls/Bevel.h"

#include <QPainter>

QRect DrawBevel(QPainter &painter, const QRect &rect, int width, bool raised, const QColor &face)
{
    // The light edge is half again as bright as the face; the dark edge has half its brightness.
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(200);
    const QColor &topLeft = raised ? light : dark;
    const QColor &bottomRight = raised ? dark : light;
    QRect edge = rect;
    // Stops early once the rectangle is down to one pixel wide or high, returning what is left.
    for (int i = 0; i < width && edge.width() > 1 && edge.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
        edge.adjust(1, 1, -1, -1);
    }
    return edge;
}
