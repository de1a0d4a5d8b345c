#pragma once

#include "platform/controls/Control.h"

// A drawn rectangle, square, oval, circle or rounded rectangle (ShapeType, vbShape constants),
// with a border, an optional back colour and a fill pattern. It takes no input.
class Shape : public Control
{
    Q_OBJECT

public:
    Shape(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Shape; }
    bool HasFont() const override { return false; }
    StdFont &Font() override { return ControlBase::Font(); }

    qint16 ShapeType() const { return m_shapeType; }
    void setShapeType(qint16 shapeType);
    // vbTransparent (the default) or vbOpaque: whether BackColor fills the shape.
    qint16 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint16 backStyle);
    OleColor FillColor() const { return m_fillColor; }
    void setFillColor(OleColor color);
    // vbFSSolid, vbFSTransparent (the default) or a hatch (vbHorizontalLine .. vbDiagonalCross).
    qint16 FillStyle() const { return m_fillStyle; }
    void setFillStyle(qint16 fillStyle);
    OleColor BorderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);
    // Pixels, at least 1.
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 width);
    // 0 no border, 1 solid (the default), 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 borderStyle);

protected:
    void applyColors() override;

private:
    friend class ShapePainter;

    qint16 m_shapeType = vbShapeRectangle;
    qint16 m_backStyle = vbTransparent;
    OleColor m_fillColor = vbBlack;
    qint16 m_fillStyle = vbFSTransparent;
    OleColor m_borderColor = vbWindowText;
    qint16 m_borderWidth = 1;
    qint16 m_borderStyle = 1;
};
