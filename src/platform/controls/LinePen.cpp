/*
 * Turns a border's color, width and style number into a QPen, and checks that style numbers stay
 * inside the table the pen's style is taken from.
 */
#include "platform/controls/LinePen.h"

#include "platform/controls/VbError.h"

namespace {
constexpr Qt::PenStyle PenStyles[] = {Qt::NoPen,   Qt::SolidLine,   Qt::DashLine,
                                      Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
constexpr qint16 LastLineStyle = 5;
} // namespace

QPen LinePen(OleColor color, qint16 width, qint16 borderStyle)
{
    QPen pen(ToQColor(color));
    pen.setWidth(width);
    // borderStyle indexes PenStyles directly, so it must lie in 0..LastLineStyle, the range
    // CheckLineStyle accepts; 2, for example, picks Qt::DashLine.
    pen.setStyle(PenStyles[borderStyle]);
    return pen;
}

void CheckLineStyle(qint16 borderStyle, const QString &controlName)
{
    if (borderStyle < 0 || borderStyle > LastLineStyle)
        RaiseVbError(VbError::InvalidPropertyValue, controlName + QStringLiteral(".BorderStyle"));
}
