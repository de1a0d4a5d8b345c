#pragma once

#include "platform/controls/Control.h"

// A straight line from (X1, Y1) to (X2, Y2), in twips within its container. It takes no input;
// Left, Top, Width and Height give the rectangle around it.
class Line : public Control
{
    Q_OBJECT

public:
    Line(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Line; }
    bool HasFont() const override { return false; }
    StdFont &Font() override { return ControlBase::Font(); }

    double X1() const { return m_x1; }
    void setX1(double twips);
    double Y1() const { return m_y1; }
    void setY1(double twips);
    double X2() const { return m_x2; }
    void setX2(double twips);
    double Y2() const { return m_y2; }
    void setY2(double twips);
    OleColor BorderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);
    // Pixels, at least 1.
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 width);
    // 0 none, 1 solid (the default), 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 borderStyle);

protected:
    void applyColors() override {}

private:
    friend class LinePainter;
    void placeAroundLine();

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 1215;
    double m_y2 = 0;
    OleColor m_borderColor = vbWindowText;
    qint16 m_borderWidth = 1;
    qint16 m_borderStyle = 1;
};
