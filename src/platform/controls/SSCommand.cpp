/*
 * Wraps a BevelButton as the 3-D command button control. The widget's clicked signal and a
 * program-set Value both reach Click through RaiseClick, which marks the parent form as being
 * answered while Click runs. Default and Cancel live on the parent form, which is asked whether
 * this button is its current one.
 */
#include "platform/controls/SSCommand.h"

#include "platform/controls/BevelButton.h"
#include "platform/controls/Form.h"
#include "platform/controls/QuestionHold.h"
#include "platform/controls/VbError.h"

namespace {

constexpr qint16 WidestBevel = 10;

// A question's button answers it: meanwhile it holds no screen (QuestionHold).
void RaiseClick(SSCommand &button)
{
    const QuestionHold::Answering answering(button.Parent());
    emit button.Click();
}

} // namespace

SSCommand::SSCommand(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_button(new BevelButton(containerArea(), *this))
{
    connect(m_button, &QAbstractButton::clicked, this, [this] { RaiseClick(*this); });
    attachWidget(m_button);
}

QString SSCommand::Caption() const
{
    return m_button->text();
}

void SSCommand::setCaption(const QString &caption)
{
    m_button->setText(caption);
}

void SSCommand::setPicture(const StdPicture &picture)
{
    m_picture = picture;
    m_button->update();
}

void SSCommand::setValue(bool value)
{
    // Calls Click directly instead of the widget's click, so it runs even while the button is
    // disabled.
    if (value)
        RaiseClick(*this);
}

void SSCommand::setBevelWidth(qint16 width)
{
    if (width < 0 || width > WidestBevel)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".BevelWidth"));
    m_bevelWidth = width;
    m_button->update();
}

bool SSCommand::Default() const
{
    return Parent().defaultButton() == this;
}

void SSCommand::setDefault(bool isDefault)
{
    Parent().setDefaultButton(this, isDefault);
}

bool SSCommand::Cancel() const
{
    return Parent().cancelButton() == this;
}

void SSCommand::setCancel(bool isCancel)
{
    Parent().setCancelButton(this, isCancel);
}

void SSCommand::applyColors()
{
    if (widget())
        widget()->update();
}

bool SSCommand::isUsable() const
{
    QWidget *window = m_button->window();
    // QWidget::isEnabled is false when any ancestor is disabled, so this check also covers the
    // containers and the form.
    return m_button->isEnabled() && m_button->isVisibleTo(window);
}

void SSCommand::pressByOperator()
{
    // QAbstractButton::click does nothing on a disabled button; on an enabled one it emits
    // clicked, which reaches RaiseClick.
    m_button->click();
}
