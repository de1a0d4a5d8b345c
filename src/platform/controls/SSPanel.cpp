/*
 * Draws the 3-D panel through PanelPainter, a widget that reads the panel's fields directly on
 * each paint and is also the area that child controls are placed in. Each setter checks its value
 * where it has a range, stores it and asks the widget to repaint. Drawing goes in order: face,
 * outer bevel, inner bevel, flood, then text.
 */
#include "platform/controls/SSPanel.h"

#include "platform/controls/Bevel.h"
#include "platform/controls/Contrast.h"
#include "platform/controls/VbError.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr qint16 WidestEdge = 30;
constexpr qint16 FullPercent = 100;

Qt::Alignment TextAlignment(qint16 alignment)
{
    // alignment / 3 picks the horizontal part and alignment % 3 the vertical one; for example, 5
    // gives right (index 1) and bottom (index 2).
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

QRect FloodArea(const QRect &inside, qint16 floodType, qint16 percent)
{
    QRect area = inside;
    // Integer percent of the inside: 200 pixels wide at 40 percent gives 80.
    const int width = inside.width() * percent / FullPercent;
    const int height = inside.height() * percent / FullPercent;
    switch (floodType) {
    case ssFloodLeftToRight:
        area.setWidth(width);
        break;
    case ssFloodRightToLeft:
        // right() is the last pixel column, so right() + 1 - width starts the flood exactly width
        // pixels before the right edge. An inside running from 10 to 209 with a flood 80 wide
        // starts at 130.
        area.setLeft(inside.right() + 1 - width);
        break;
    case ssFloodTopToBottom:
        area.setHeight(height);
        break;
    // Any other type, bottom to top included, fills upward from the bottom edge.
    default:
        area.setTop(inside.bottom() + 1 - height);
        break;
    }
    return area;
}

} // namespace

class PanelPainter : public QWidget
{
public:
    PanelPainter(QWidget *parent, const SSPanel &panel) : QWidget(parent), m_panel(panel) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor face = ToQColor(m_panel.BackColor());
        painter.fillRect(rect(), face);
        QRect inside = rect();
        // DrawBevel returns the rectangle left inside the bevel it drew, so each step narrows the
        // area for the next.
        if (m_panel.m_bevelOuter != ssNoBevel)
            inside = DrawBevel(painter, inside, m_panel.m_bevelWidth,
                               m_panel.m_bevelOuter == ssRaisedBevel, face);
        if (m_panel.m_bevelInner != ssNoBevel) {
            // BorderWidth is the gap between the two bevels, so it is applied only when an inner
            // bevel is drawn.
            inside.adjust(m_panel.m_borderWidth, m_panel.m_borderWidth, -m_panel.m_borderWidth,
                          -m_panel.m_borderWidth);
            inside = DrawBevel(painter, inside, m_panel.m_bevelWidth,
                               m_panel.m_bevelInner == ssRaisedBevel, face);
        }
        QRect flooded;
        if (m_panel.m_floodType != ssFloodNone && m_panel.m_floodPercent > 0) {
            flooded = FloodArea(inside, m_panel.m_floodType, m_panel.m_floodPercent);
            painter.fillRect(flooded, ToQColor(m_panel.m_floodColor));
        }
        // A progress bar always centres its text; Alignment applies only when there is no flood.
        const Qt::Alignment alignment = m_panel.m_floodType != ssFloodNone
                                            ? Qt::AlignCenter
                                            : TextAlignment(m_panel.m_alignment);
        const int flags = int(alignment) | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // The text takes its own colour on the face and a readable one where the flood is.
        painter.setClipRegion(QRegion(rect()).subtracted(flooded));
        painter.setPen(ToQColor(m_panel.ForeColor()));
        painter.drawText(inside, flags, m_panel.DisplayedText());
        if (flooded.isEmpty())
            return;
        // Same text and rectangle as the first pass, so the two halves line up where the flood
        // edge cuts through a letter.
        painter.setClipRect(flooded);
        painter.setPen(ToQColor(TextColorOn(m_panel.m_floodColor)));
        painter.drawText(inside, flags, m_panel.DisplayedText());
    }

private:
    const SSPanel &m_panel;
};

SSPanel::SSPanel(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index)
{
    // The painter is the control's widget and, through childArea, the parent of the controls
    // placed in the panel.
    attachWidget(new PanelPainter(containerArea(), *this));
}

QString SSPanel::DisplayedText() const
{
    // The caption is kept while the percent is shown, and it returns when FloodType is set back to
    // none or FloodShowPct is turned off.
    if (m_floodType != ssFloodNone && m_floodShowPct)
        return QStringLiteral("%1%").arg(m_floodPercent);
    return m_caption;
}

void SSPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    widget()->update();
}

void SSPanel::setAlignment(qint16 alignment)
{
    if (alignment < ssLeftTop || alignment > ssCenterBottom)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Alignment"));
    m_alignment = alignment;
    widget()->update();
}

qint16 SSPanel::checkedBevel(qint16 bevel, const QString &property, const QString &name)
{
    // Returns the value so that a setter can check and assign in one step; the name and property
    // together make the error's description, for example "Panel1.BevelOuter".
    if (bevel < ssNoBevel || bevel > ssRaisedBevel)
        RaiseVbError(VbError::InvalidPropertyValue, name + property);
    return bevel;
}

qint16 SSPanel::checkedWidth(qint16 width, const QString &property, const QString &name)
{
    if (width < 0 || width > WidestEdge)
        RaiseVbError(VbError::InvalidPropertyValue, name + property);
    return width;
}

void SSPanel::setBevelOuter(qint16 bevel)
{
    m_bevelOuter = checkedBevel(bevel, QStringLiteral(".BevelOuter"), Name());
    widget()->update();
}

void SSPanel::setBevelInner(qint16 bevel)
{
    m_bevelInner = checkedBevel(bevel, QStringLiteral(".BevelInner"), Name());
    widget()->update();
}

void SSPanel::setBevelWidth(qint16 width)
{
    m_bevelWidth = checkedWidth(width, QStringLiteral(".BevelWidth"), Name());
    widget()->update();
}

void SSPanel::setBorderWidth(qint16 width)
{
    m_borderWidth = checkedWidth(width, QStringLiteral(".BorderWidth"), Name());
    widget()->update();
}

void SSPanel::setFloodType(qint16 floodType)
{
    if (floodType < ssFloodNone || floodType > ssFloodBottomToTop)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".FloodType"));
    m_floodType = floodType;
    widget()->update();
}

void SSPanel::setFloodPercent(qint16 percent)
{
    if (percent < 0 || percent > FullPercent)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".FloodPercent"));
    m_floodPercent = percent;
    widget()->update();
}

void SSPanel::setFloodShowPct(bool show)
{
    m_floodShowPct = show;
    widget()->update();
}

void SSPanel::setFloodColor(OleColor color)
{
    m_floodColor = color;
    widget()->update();
}

void SSPanel::applyColors()
{
    if (widget())
        widget()->update();
}

void SSPanel::ShowChosen(bool chosen)
{
    constexpr OleColor ChosenColor = 0x80FFFF;
    // Goes through the setters, so both values are checked and the panel repaints.
    setBevelOuter(chosen ? ssInsetBevel : ssRaisedBevel);
    setBackColor(chosen ? ChosenColor : vbButtonFace);
}
