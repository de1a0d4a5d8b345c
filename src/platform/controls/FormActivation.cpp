#include "platform/controls/FormActivation.h"

#include "platform/controls/Form.h"
#include "platform/controls/HandlerErrors.h"

#include <QGuiApplication>
#include <QWindow>

FormActivation &FormActivation::instance()
{
    static FormActivation *activation = new FormActivation;
    return *activation;
}

FormActivation::FormActivation() : QObject(qApp)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FormActivation::focusWindowChanged);
}

void FormActivation::activated(Form &form)
{
    if (m_active == &form)
        return;
    QPointer<Form> previous = m_active;
    m_active = &form;
    // Activation comes from the window system, outside every handler of the program.
    if (previous && previous->IsLoaded())
        HandlerErrors::Guard(previous, QStringLiteral("Form_Deactivate"),
                             [&] { previous->Form_Deactivate(); });
    if (m_active == &form && form.IsLoaded() && form.Visible())
        HandlerErrors::Guard(&form, QStringLiteral("Form_Activate"), [&] { form.Form_Activate(); });
}

void FormActivation::hidden(Form &form)
{
    if (m_active != &form)
        return;
    m_active = nullptr;
    HandlerErrors::Guard(&form, QStringLiteral("Form_Deactivate"), [&] { form.Form_Deactivate(); });
}

void FormActivation::forget(Form &form)
{
    if (m_active == &form)
        m_active = nullptr;
}

void FormActivation::focusWindowChanged(QWindow *window)
{
    if (!window)
        return;
    for (Form *form : Forms()) {
        if (form->ownsWindow(window) && form->Visible()) {
            activated(*form);
            return;
        }
    }
}
