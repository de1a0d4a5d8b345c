/*
 * Paints a push button from an SSCommand's colours, bevel width, picture and caption. The face
 * colour fills the button and a bevel edges it. The picture is centred in the space above the
 * caption, and a focus frame marks keyboard focus.
 */
#include "platform/controls/BevelButton.h"

#include "platform/controls/Bevel.h"
#include "platform/controls/SSCommand.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// Space between the edge and the picture or caption.
constexpr int Padding = 2;
} // namespace

BevelButton::BevelButton(QWidget *parent, const SSCommand &command)
    : QAbstractButton(parent), m_command(command)
{}

QSize BevelButton::sizeHint() const
{
    return QSize(80, 30);
}

void BevelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor face = ToQColor(m_command.BackColor());
    painter.fillRect(rect(), face);
    const bool pressed = isDown();
    const int bevel = m_command.BevelWidth();
    QRect inner = rect();
    // A pressed button always gets an inset edge at least one pixel wide, even when its bevel
    // width is zero.
    if (bevel > 0 || pressed)
        inner = DrawBevel(painter, inner, qMax<int>(bevel, 1), !pressed, face);
    inner.adjust(Padding, Padding, -Padding, -Padding);
    // Shifting the content one pixel down and right makes the press visible.
    if (pressed)
        inner.translate(1, 1);

    QRect textArea = inner;
    // A disabled button shows so in its picture too, greyed as the desktop greys a picture: a
    // coloured picture would leave only the caption's shade to tell it from a working one.
    const QPixmap stored = m_command.Picture().pixmap();
    const QPixmap picture = isEnabled() || stored.isNull()
                                ? stored
                                : QIcon(stored).pixmap(stored.size(), QIcon::Disabled);
    if (!picture.isNull()) {
        // Two caption lines are kept free below the picture; with no caption, the picture may use
        // the whole padded area.
        const int textHeight = text().isEmpty() ? 0 : fontMetrics().height() * 2;
        const QRect pictureArea = inner.adjusted(0, 0, 0, -textHeight);
        // A picture that fits is drawn at its own size; only a larger one is scaled down, keeping
        // its proportions.
        const bool fits = picture.size().boundedTo(pictureArea.size()) == picture.size();
        const QPixmap shown = fits ? picture
                                   : picture.scaled(pictureArea.size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
        QRect placed(QPoint(0, 0), shown.size());
        placed.moveCenter(pictureArea.center());
        painter.drawPixmap(placed, shown);
        textArea.setTop(inner.bottom() - textHeight);
    }

    // A disabled caption is drawn in the grey text colour.
    painter.setPen(ToQColor(isEnabled() ? m_command.ForeColor() : vbGrayText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame sits one pixel inside the padded content area.
        option.rect = inner.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
