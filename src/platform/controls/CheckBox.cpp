#include "platform/controls/CheckBox.h"

#include "platform/controls/VbError.h"

#include <QCheckBox>

namespace {

// The operator toggles between ticked and unticked; only the program sets the grey state.
class TwoStateCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

CheckBox::CheckBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_box(new TwoStateCheckBox(containerArea()))
{
    connect(m_box, &QCheckBox::stateChanged, this, &Control::Click);
    attachWidget(m_box);
}

QString CheckBox::Caption() const
{
    return m_box->text();
}

void CheckBox::setCaption(const QString &caption)
{
    m_box->setText(caption);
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
