/*
 * Draws a Shape control on a child widget that lets mouse events pass to what lies beneath it.
 * ShapePainter is a friend and reads the Shape's fields at every paint, so each setter only stores
 * its value, after a range check where it has one, and calls update() to repaint. A paint fits the
 * outline inside the widget and squares it for the square kinds. It paints the back colour when
 * opaque, then the fill pattern and the border on top.
 */
#include "platform/controls/Shape.h"

#include "platform/controls/LinePen.h"
#include "platform/controls/VbError.h"

#include <QPainter>
#include <QWidget>

namespace {

// Indexed directly by FillStyle, so the order follows the constants: the first entry is solid and
// the second, NoBrush, is transparent.
constexpr Qt::BrushStyle FillPatterns[] = {
    Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

// These kinds keep equal sides whatever the widget's proportions; their non-square partners
// stretch to the whole area.
bool IsSquareShape(qint16 shapeType)
{
    return shapeType == vbShapeSquare || shapeType == vbShapeCircle ||
           shapeType == vbShapeRoundedSquare;
}

} // namespace

class ShapePainter : public QWidget
{
public:
    ShapePainter(QWidget *parent, const Shape &shape) : QWidget(parent), m_shape(shape)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is stroked centred on the outline, so half the border width is pulled in to keep
        // it inside the widget. For example, width 4 in a 100 by 60 widget gives an inset of 2 and
        // an area of 95 by 55 at (2, 2).
        const int inset = m_shape.m_borderWidth / 2;
        QRectF area = QRectF(rect()).adjusted(inset, inset, -inset - 1, -inset - 1);
        // A 95 by 55 area becomes a 55 by 55 square with the same centre.
        if (IsSquareShape(m_shape.m_shapeType)) {
            const qreal side = qMin(area.width(), area.height());
            area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        }
        // The back colour goes under the fill with no pen, so a hatch pattern shows over it.
        if (m_shape.m_backStyle == vbOpaque)
            drawShape(painter, area, Qt::NoPen, ToQColor(m_shape.BackColor()));
        // setFillStyle's range check is what keeps this index inside the table.
        const QBrush fill(ToQColor(m_shape.m_fillColor), FillPatterns[m_shape.m_fillStyle]);
        const QPen border =
            LinePen(m_shape.m_borderColor, m_shape.m_borderWidth, m_shape.m_borderStyle);
        drawShape(painter, area, border, fill);
    }

private:
    void drawShape(QPainter &painter, const QRectF &area, const QPen &pen,
                   const QBrush &brush) const
    {
        painter.setPen(pen);
        painter.setBrush(brush);
        switch (m_shape.m_shapeType) {
        case vbShapeOval:
        case vbShapeCircle:
            painter.drawEllipse(area);
            break;
        case vbShapeRoundedRectangle:
        case vbShapeRoundedSquare: {
            // The corners are rounded by a sixth of the shorter side: 10 pixels for a
            // 60-pixel-high shape.
            const qreal radius = qMin(area.width(), area.height()) / 6;
            painter.drawRoundedRect(area, radius, radius);
            break;
        }
        // vbShapeRectangle and vbShapeSquare; the square has already been squared in paintEvent.
        default:
            painter.drawRect(area);
            break;
        }
    }

    const Shape &m_shape;
};

Shape::Shape(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index)
{
    initColors(vbWhite, vbBlack);
    attachWidget(new ShapePainter(containerArea(), *this));
}

// A value outside the vbShape range raises error 380 and leaves the current shape as it is.
void Shape::setShapeType(qint16 shapeType)
{
    if (shapeType < vbShapeRectangle || shapeType > vbShapeRoundedSquare)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Shape"));
    m_shapeType = shapeType;
    widget()->update();
}

void Shape::setBackStyle(qint16 backStyle)
{
    m_backStyle = backStyle;
    widget()->update();
}

void Shape::setFillColor(OleColor color)
{
    m_fillColor = color;
    widget()->update();
}

void Shape::setFillStyle(qint16 fillStyle)
{
    if (fillStyle < vbFSSolid || fillStyle > vbDiagonalCross)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".FillStyle"));
    m_fillStyle = fillStyle;
    widget()->update();
}

void Shape::setBorderColor(OleColor color)
{
    m_borderColor = color;
    widget()->update();
}

void Shape::setBorderWidth(qint16 width)
{
    if (width < 1)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".BorderWidth"));
    m_borderWidth = width;
    widget()->update();
}

void Shape::setBorderStyle(qint16 borderStyle)
{
    CheckLineStyle(borderStyle, Name());
    m_borderStyle = borderStyle;
    widget()->update();
}

// The colours are read at paint time, so a repaint is all a colour change needs.
void Shape::applyColors()
{
    if (widget())
        widget()->update();
}
