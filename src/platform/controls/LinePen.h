#pragma once

#include "platform/controls/Colors.h"

#include <QPen>
#include <QString>

// The pen of a shape's border or a line: BorderStyle 0 draws nothing, 1 solid, 2 dash, 3 dot,
// 4 dash-dot, 5 dash-dot-dot.
QPen LinePen(OleColor color, qint16 width, qint16 borderStyle);
// Raises error 380 for a BorderStyle outside 0..5.
void CheckLineStyle(qint16 borderStyle, const QString &controlName);
