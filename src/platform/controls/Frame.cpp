/*
 * Implements the frame control as a widget that paints its own etched edge and caption and is also
 * the area that holds the frame's controls. The painter reads the frame's caption and border style
 * at each repaint, so the setters only store a value and ask for a repaint.
 */
#include "platform/controls/Frame.h"

#include "platform/controls/VbError.h"

#include <QPainter>
#include <QWidget>

// Draws a frame: an etched edge with the caption set into its top line.
class FramePainter : public QWidget
{
public:
    FramePainter(QWidget *parent, const Frame &frame) : QWidget(parent), m_frame(frame) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_frame.m_borderStyle == 0)
            return;
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The edge starts half a text line down, so the caption sits centred on its top line.
        const int top = metrics.height() / 2;
        const QRect edge = rect().adjusted(0, top, -1, -1);
        const QColor face = palette().color(QPalette::Window);
        painter.setPen(face.darker(150));
        painter.drawRect(edge);
        painter.setPen(face.lighter(150));
        // A lighter rectangle one pixel down and to the right of the darker one gives the etched
        // look.
        painter.drawRect(edge.adjusted(1, 1, 1, 1));
        if (m_frame.m_caption.isEmpty())
            return;
        const int margin = metrics.horizontalAdvance(QLatin1Char('x'));
        QRect text = metrics.boundingRect(m_frame.m_caption);
        text.moveTopLeft(QPoint(margin, 0));
        // The caption box starts one 'x' width from the left, is widened two pixels on each side
        // and is filled with the face colour, which cuts a gap in the edge.
        text.adjust(-2, 0, 2, 0);
        painter.fillRect(text, face);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, m_frame.m_caption);
    }

private:
    const Frame &m_frame;
};

Frame::Frame(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index)
{
    attachWidget(new FramePainter(containerArea(), *this));
}

void Frame::setCaption(const QString &caption)
{
    m_caption = caption;
    widget()->update();
}

void Frame::setBorderStyle(qint16 borderStyle)
{
    // Only 0 and 1 are accepted; any other value goes to RaiseVbError with the property's name.
    if (borderStyle != 0 && borderStyle != 1)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".BorderStyle"));
    m_borderStyle = borderStyle;
    widget()->update();
}
