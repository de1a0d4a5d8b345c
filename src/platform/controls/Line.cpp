/*
 * Draws a straight line between two points given in twips on the container. The Line control keeps
 * the endpoints, pen width, colour and style, and a LinePainter child widget placed over the
 * line's box reads them at each paint. Changes to an endpoint or the width recompute the widget's
 * geometry; changes to colour or style only repaint.
 */
#include "platform/controls/Line.h"

#include "platform/controls/LinePen.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QPainter>
#include <QWidget>

class LinePainter : public QWidget
{
public:
    LinePainter(QWidget *parent, const Line &line) : QWidget(parent), m_line(line)
    {
        // Mouse events pass through to whatever lies under the line's box.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(LinePen(m_line.m_borderColor, m_line.m_borderWidth, m_line.m_borderStyle));
        // The endpoints are in container coordinates, and subtracting the widget's position makes
        // them local: with the widget at (10, 10), an endpoint at (40, 10) is drawn at (30, 0).
        const QPoint origin = pos();
        painter.drawLine(QPoint(TwipsToPixels(m_line.m_x1), TwipsToPixels(m_line.m_y1)) - origin,
                         QPoint(TwipsToPixels(m_line.m_x2), TwipsToPixels(m_line.m_y2)) - origin);
    }

private:
    // Reads the Line's current values at paint time, so a setter only needs to trigger a repaint.
    const Line &m_line;
};

Line::Line(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index)
{
    attachWidget(new LinePainter(containerArea(), *this));
    placeAroundLine();
}

void Line::setX1(double twips)
{
    m_x1 = twips;
    placeAroundLine();
}

void Line::setY1(double twips)
{
    m_y1 = twips;
    placeAroundLine();
}

void Line::setX2(double twips)
{
    m_x2 = twips;
    placeAroundLine();
}

void Line::setY2(double twips)
{
    m_y2 = twips;
    placeAroundLine();
}

void Line::setBorderColor(OleColor color)
{
    m_borderColor = color;
    widget()->update();
}

void Line::setBorderWidth(qint16 width)
{
    // A width below 1 raises error 380 and leaves the old width.
    if (width < 1)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".BorderWidth"));
    m_borderWidth = width;
    placeAroundLine();
}

void Line::setBorderStyle(qint16 borderStyle)
{
    CheckLineStyle(borderStyle, Name());
    m_borderStyle = borderStyle;
    widget()->update();
}

// The widget covers the line and half the pen on each side.
void Line::placeAroundLine()
{
    // BorderWidth is in pixels, so it is turned into twips before it pads the box.
    const double pen = PixelsToTwips(m_borderWidth);
    const double left = qMin(m_x1, m_x2) - pen;
    const double top = qMin(m_y1, m_y2) - pen;
    // With x1 400, x2 100 and a pen of p twips, the box starts at 100 − p and is 300 + 2p wide,
    // whichever endpoint comes first.
    storeGeometry(left, top, qAbs(m_x2 - m_x1) + 2 * pen, qAbs(m_y2 - m_y1) + 2 * pen);
    widget()->update();
}
