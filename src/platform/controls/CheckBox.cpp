#include "platform/controls/CheckBox.h"

#include "platform/controls/VbError.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

namespace {

// The caption as it is shown: "&&" stands for "&", a single "&" marks the access key.
QString ShownText(const QString &caption)
{
    QString shown;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption.at(at) == QLatin1Char('&') && at + 1 < caption.size())
            ++at;
        shown.append(caption.at(at));
    }
    return shown;
}

// The operator toggles between ticked and unticked; only the program sets the grey state.
// A caption wider than the room beside the box goes on as many lines as the box is high, broken
// between words, as the desktop's check boxes show theirs; one that fits, or a box one line
// high, stays on one line.
class TwoStateCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        showCaption();
    }

protected:
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QCheckBox::resizeEvent(event);
        showCaption();
    }

    void changeEvent(QEvent *event) override
    {
        QCheckBox::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            showCaption();
    }

private:
    void showCaption()
    {
        const QFontMetrics metrics(font());
        const int room = width() - style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) -
                         style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
        const int lines = height() / qMax(1, metrics.lineSpacing());
        QStringList shown;
        if (lines > 1 && metrics.horizontalAdvance(ShownText(m_caption)) > room) {
            for (const QString &word : m_caption.split(QLatin1Char(' '))) {
                const QString longer =
                    shown.isEmpty() ? word : shown.last() + QLatin1Char(' ') + word;
                if (!shown.isEmpty() && metrics.horizontalAdvance(ShownText(longer)) <= room)
                    shown.last() = longer;
                else if (shown.size() < lines)
                    shown.append(word);
                else
                    shown.last() = longer;
            }
        }
        setText(shown.isEmpty() ? m_caption : shown.join(QLatin1Char('\n')));
    }

    QString m_caption;
};

} // namespace

CheckBox::CheckBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_box(new TwoStateCheckBox(containerArea()))
{
    connect(m_box, &QCheckBox::stateChanged, this, &Control::Click);
    attachWidget(m_box);
}

// The box is always the one made above.
QString CheckBox::Caption() const
{
    return static_cast<const TwoStateCheckBox *>(m_box)->caption();
}

void CheckBox::setCaption(const QString &caption)
{
    static_cast<TwoStateCheckBox *>(m_box)->setCaption(caption);
}

qint16 CheckBox::Value() const
{
    switch (m_box->checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

void CheckBox::setValue(qint16 value)
{
    switch (value) {
    case vbUnchecked:
        m_box->setCheckState(Qt::Unchecked);
        break;
    case vbChecked:
        m_box->setCheckState(Qt::Checked);
        break;
    case vbGrayed:
        m_box->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Value"));
    }
}

void CheckBox::setAlignment(qint16 alignment)
{
    if (alignment != vbLeftJustify && alignment != vbRightJustify)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Alignment"));
    m_alignment = alignment;
    m_box->setLayoutDirection(alignment == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
