#pragma once

#include <QRect>
#include <QSize>

// Where a window of `size` goes beside `asker` (the window that opened it) on `available`, the
// desktop's free area: to the right of it, else to the left, else below, else above, where it
// fits whole. Where it fits nowhere beside, it goes against the edge of the area on the side
// with the most room, level with the asker's top, so it covers the far side of the asker and
// leaves the near side (and whatever lies above the asker) in view. A window larger than the
// area is cut to it.
QRect PlaceBeside(const QRect &available, const QRect &asker, QSize size);
