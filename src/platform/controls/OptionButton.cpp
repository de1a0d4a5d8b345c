/*
 * Wraps a QRadioButton; the auto-exclusive grouping among the buttons sharing its parent does the
 * exclusion, and Click is raised only when a button turns checked.
 */
#include "platform/controls/OptionButton.h"

#include <QRadioButton>

OptionButton::OptionButton(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_button(new QRadioButton(containerArea()))
{
    connect(m_button, &QRadioButton::toggled, this, [this](bool checked) {
        // A button cleared because another was chosen raises nothing.
        if (checked)
            emit Click();
    });
    attachWidget(m_button);
}

QString OptionButton::Caption() const
{
    return m_button->text();
}

void OptionButton::setCaption(const QString &caption)
{
    m_button->setText(caption);
}

bool OptionButton::Value() const
{
    return m_button->isChecked();
}

void OptionButton::setValue(bool value)
{
    if (value) {
        m_button->setChecked(true);
        return;
    }
    // An exclusive button refuses to be cleared directly.
    m_button->setAutoExclusive(false);
    m_button->setChecked(false);
    m_button->setAutoExclusive(true);
}
