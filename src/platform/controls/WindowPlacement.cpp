/*
 * Computes where a window should be placed: either beside the window that opened it, or centred in
 * the free area. Every rectangle is first cut down to the area's size, so the clamping that
 * follows always has a valid range to work in.
 */
#include "platform/controls/WindowPlacement.h"

#include <QtGlobal>

namespace {

// Moves a start position so that the span [start, start + length) stays inside the area. The
// caller must ensure that `length` is no larger than `areaLength`. For example, with an area of
// 0..1000, a length of 300 and a wanted start of 800, the start becomes 700.
int ClampedStart(int wanted, int length, int areaStart, int areaLength)
{
    return qBound(areaStart, wanted, areaStart + areaLength - length);
}

} // namespace

QRect PlaceBeside(const QRect &available, const QRect &asker, QSize size)
{
    size = size.boundedTo(available.size());
    // QRect's right() and bottom() are inclusive, so these values count the free pixels outside
    // the asker. For example, an area whose right() is 1919 and an asker whose right() is 999
    // leave 920 pixels, and a window 920 wide then fits from 1000 to 1919.
    const int roomRight = available.right() - asker.right();
    const int roomLeft = asker.left() - available.left();
    const int roomBelow = available.bottom() - asker.bottom();
    const int roomAbove = asker.top() - available.top();
    // Centred along the side of the asker it stands on, as far as the area lets it.
    const int centredTop = ClampedStart(asker.center().y() - size.height() / 2, size.height(),
                                        available.top(), available.height());
    const int centredLeft = ClampedStart(asker.center().x() - size.width() / 2, size.width(),
                                         available.left(), available.width());

    if (roomRight >= size.width())
        return QRect(QPoint(asker.right() + 1, centredTop), size);
    if (roomLeft >= size.width())
        return QRect(QPoint(asker.left() - size.width(), centredTop), size);
    if (roomBelow >= size.height())
        return QRect(QPoint(centredLeft, asker.bottom() + 1), size);
    if (roomAbove >= size.height())
        return QRect(QPoint(centredLeft, asker.top() - size.height()), size);
    // No side has room, so the window is centred on the asker along both axes and clamped to the
    // area.
    return QRect(QPoint(centredLeft, centredTop), size);
}

QRect CentredCanvas(const QRect &available, QSize canvas)
{
    canvas = canvas.boundedTo(available.size());
    // Integer division gives any odd pixel to the right or bottom band. For example, a 1600-wide
    // canvas in a 1920-wide area starts at left + 160.
    return QRect(QPoint(available.left() + (available.width() - canvas.width()) / 2,
                        available.top() + (available.height() - canvas.height()) / 2),
                 canvas);
}
