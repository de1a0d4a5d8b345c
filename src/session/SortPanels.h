#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSPanel.h"

// The row of header panels that stands over a list in place of its own headers: a click on a
// panel sorts the list by its column, a click on its arrow turns the order over. The chosen
// panel shows inset on light yellow with its arrow; the others raised on the button face, their
// arrows hidden and turned "Down", so the next choice of one sorts ascending.
namespace SortPanels {

// Shows the arrow "Up" or "Down" (the key of its picture); the arrow's Tag keeps which.
void ShowArrow(Image &arrow, const ImageList &pictures, const QString &sKey);

// Marks the panel `chosen` and its arrow as the chosen ones and every other as not.
void MarkChosen(ControlArray<SSPanel> &panels, ControlArray<Image> &arrows,
                const ImageList &pictures, qint16 chosen);

// Turns the arrow over and sorts the list by `column` that way: an arrow showing "Up" turns
// "Down" and sorts descending, any other turns "Up" and sorts ascending.
void Reverse(ListView &list, Image &arrow, const ImageList &pictures, qint16 column);

} // namespace SortPanels
