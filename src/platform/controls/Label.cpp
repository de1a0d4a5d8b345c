#include "platform/controls/Label.h"

#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {

// Larger than any text a label holds, small enough that sums do not overflow.
constexpr int UnboundedPixels = 1 << 20;

} // namespace

Label::Label(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_label(new QLabel(containerArea()))
{
    m_label->setTextFormat(Qt::PlainText);
    // A bordered label would otherwise move its text half an "x" away from the edge it is
    // aligned to, the top included, and cut a large caption off at the bottom of its box.
    m_label->setIndent(0);
    m_label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_label->setWordWrap(true);
    attachWidget(m_label);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    m_label->setText(caption);
    fitToCaption();
}

void Label::setAlignment(qint16 alignment)
{
    if (alignment < vbLeftJustify || alignment > vbCenter)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Alignment"));
    m_alignment = alignment;
    m_label->setAlignment(Qt::Alignment(textFlags()));
    fitToCaption();
}

void Label::setValueBox(bool valueBox)
{
    // As far from the border as a text box has its text.
    constexpr int ValueIndent = 3;
    m_valueBox = valueBox;
    m_label->setIndent(valueBox ? ValueIndent : 0);
    m_label->setAlignment(Qt::Alignment(textFlags()));
    fitToCaption();
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    applyText();
}

void Label::setWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    applyText();
}

void Label::applyText()
{
    m_label->setWordWrap(!m_autoSize || m_wordWrap);
    fitToCaption();
}

void Label::setBackStyle(qint16 backStyle)
{
    m_backStyle = backStyle;
    applyColors();
}

void Label::setBorderStyle(qint16 borderStyle)
{
    m_borderStyle = borderStyle;
    m_label->setFrameStyle(borderStyle == 0 ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
    fitToCaption();
}

void Label::applyColors()
{
    setPaletteColors({QPalette::Window}, {QPalette::WindowText}, m_backStyle != vbTransparent);
}

int Label::textFlags() const
{
    return int((m_valueBox ? Qt::AlignVCenter : Qt::AlignTop) | horizontalAlignment(m_alignment));
}

void Label::fitToCaption()
{
    if (!m_autoSize || !m_label)
        return;
    m_fitOwed = true;
    if (m_label->isVisible())
        settleSize();
}

void Label::settleSize() const
{
    if (!m_fitOwed)
        return;
    m_fitOwed = false;
    // Only the owed fit changes the label; asking for its size leaves it as it should be.
    const_cast<Label *>(this)->fit();
}

bool Label::eventFilter(QObject *watched, QEvent *event)
{
    // A form drawn before it is shown (a screen copy) polishes its labels first.
    if (watched == m_label &&
        (event->type() == QEvent::Show ||
         (event->type() == QEvent::Polish && m_label->isVisibleTo(m_label->window()))))
        settleSize();
    return Control::eventFilter(watched, event);
}

void Label::fit()
{
    const QFontMetrics metrics(m_label->font());
    const int frame = 2 * m_label->frameWidth();
    if (m_wordWrap) {
        const int width = qMax(1, TwipsToPixels(Width()) - frame);
        const QRect text = metrics.boundingRect(QRect(0, 0, width, UnboundedPixels),
                                                textFlags() | Qt::TextWordWrap, m_caption);
        const int height = qMax(text.height(), metrics.height()) + frame;
        storeGeometry(Left(), Top(), Width(), PixelsToTwips(height));
    } else {
        const QRect text = metrics.boundingRect(QRect(0, 0, UnboundedPixels, UnboundedPixels),
                                                textFlags(), m_caption);
        const int height = qMax(text.height(), metrics.height()) + frame;
        storeGeometry(Left(), Top(), PixelsToTwips(text.width() + frame), PixelsToTwips(height));
    }
}
