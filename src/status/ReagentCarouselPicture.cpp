/*
 * Paints a fixed picture of the reagent carousel into a transparent pixmap: a rimmed grey disc,
 * then twelve lighter ring sectors, then a darker hub on top. The result is wrapped as a
 * StdPicture. All sizes derive from the picture height, giving a disc radius of 74 pixels and a
 * hub radius of about 23.7.
 */
#include "status/ReagentCarouselPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int PictureWidth = 153;
constexpr int PictureHeight = 152;
constexpr int Wedges = 12;

} // namespace

StdPicture ReagentCarouselPicture()
{
    QPixmap pixmap(PictureWidth, PictureHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(PictureWidth / 2.0, PictureHeight / 2.0);
    const double outer = PictureHeight / 2.0 - 2;
    const double inner = outer * 0.32;

    painter.setPen(QPen(QColor(60, 60, 70), 2));
    painter.setBrush(QColor(150, 155, 165));
    painter.drawEllipse(centre, outer, outer);

    // Each wedge: a sector of the ring, a little narrower than its 30 degrees.
    const QRectF outerBox(centre.x() - outer + 5, centre.y() - outer + 5, 2 * (outer - 5),
                          2 * (outer - 5));
    // The inner arc runs 4 pixels outside the hub, leaving a visible gap between the sectors and
    // the hub.
    const QRectF innerBox(centre.x() - inner - 4, centre.y() - inner - 4, 2 * (inner + 4),
                          2 * (inner + 4));
    painter.setPen(QPen(QColor(80, 85, 95), 1));
    painter.setBrush(QColor(205, 210, 218));
    for (int wedge = 0; wedge < Wedges; ++wedge) {
        // Each sector starts 2 degrees into its 30-degree slot and spans 26, leaving 4 degrees
        // between neighbours; Qt angles run counter-clockwise from three o'clock.
        const double start = wedge * 30.0 + 2;
        QPainterPath path;
        path.arcMoveTo(outerBox, start);
        path.arcTo(outerBox, start, 26);
        // Drawing the inner arc backwards joins it to the outer arc's end with a straight edge, so
        // the closed path is a ring sector.
        path.arcTo(innerBox, start + 26, -26);
        path.closeSubpath();
        painter.drawPath(path);
    }

    painter.setPen(QPen(QColor(60, 60, 70), 2));
    painter.setBrush(QColor(110, 115, 125));
    painter.drawEllipse(centre, inner, inner);
    // Painting ends before the pixmap is handed to the picture.
    painter.end();
    return StdPicture(pixmap);
}
