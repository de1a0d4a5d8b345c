#pragma once

#include <QRect>
#include <QSize>

// Where a window of `size` goes beside `asker` (the window that opened it) on `available`, the
// desktop's free area: to the right of it, else to the left, else below, else above, where it
// fits whole, centred along that side of the asker. Where it fits nowhere beside (a screen as
// large as the canvas), it is centred on the asker. It stays inside the area; a window larger
// than the area is cut to it.
QRect PlaceBeside(const QRect &available, const QRect &asker, QSize size);

// The canvas the forms are laid out on: a rectangle of `canvas` size centred in `available`,
// with equal bands on both sides of a display of another shape; cut to the area where larger.
QRect CentredCanvas(const QRect &available, QSize canvas);
