#include "platform/controls/FormActivation.h"

#include "platform/controls/Form.h"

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
    if (previous && previous->IsLoaded())
        previous->Form_Deactivate();
    if (m_active == &form && form.IsLoaded() && form.Visible())
        form.Form_Activate();
}

void FormActivation::hidden(Form &form)
{
    if (m_active != &form)
        return;
    m_active = nullptr;
    form.Form_Deactivate();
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
