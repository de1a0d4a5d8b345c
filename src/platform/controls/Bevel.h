#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Draws a 3-D edge of `width` pixels inside `rect` and returns the rectangle within it: a
// raised edge is light at the top left and dark at the bottom right, an inset one the reverse.
QRect DrawBevel(QPainter &painter, const QRect &rect, int width, bool raised, const QColor &face);
