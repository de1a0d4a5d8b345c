#include "platform/controls/TitleBar.h"

#include "platform/controls/Colors.h"
#include "platform/controls/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr double CaptionPoints = 8;
constexpr double TextMarginTwips = 60;

} // namespace

TitleBar::TitleBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(ScaledPoints(CaptionPoints));
    setFont(font);
}

void TitleBar::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TitleBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(vbActiveTitleBar));
    painter.setPen(ToQColor(vbHighlightText));
    const int margin = TwipsToPixels(TextMarginTwips);
    const QRect text = rect().adjusted(margin, 0, -margin, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    // Without a window manager there is nobody to move it, and the window stays where it is.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    event->accept();
}
