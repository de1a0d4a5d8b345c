#include "platform/controls/TitleBar.h"

#include "platform/controls/Colors.h"
#include "platform/controls/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr double CaptionPoints = 8;
constexpr double TextMarginTwips = 60;
constexpr double CloseBoxMarginTwips = 30;

} // namespace

TitleBar::TitleBar(QWidget *parent) : QWidget(parent), m_closeBox(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    m_closeBox->setFocusPolicy(Qt::NoFocus);
    m_closeBox->setText(QStringLiteral("\u00D7"));
    m_closeBox->hide();
    // Placed by the bar's size (resizeEvent); given one now, it is shown without being measured,
    // which would read the fonts on every window's construction.
    m_closeBox->resize(0, 0);
    connect(m_closeBox, &QAbstractButton::clicked, this, [this] { window()->close(); });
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

void TitleBar::setCloseBox(bool shown)
{
    m_closeBox->setVisible(shown);
    update();
}

// A square at the right end of the bar.
void TitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int margin = TwipsToPixels(CloseBoxMarginTwips);
    const int side = qMax(0, height() - 2 * margin);
    m_closeBox->setGeometry(width() - margin - side, margin, side, side);
}

void TitleBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(vbActiveTitleBar));
    painter.setPen(ToQColor(vbHighlightText));
    const int margin = TwipsToPixels(TextMarginTwips);
    const int closeBox = m_closeBox->isVisible() ? width() - m_closeBox->x() : 0;
    const QRect text = rect().adjusted(margin, 0, -margin - closeBox, 0);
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
