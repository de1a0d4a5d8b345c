#pragma once

#include <QObject>
#include <QPointer>

class Form;
class QWindow;

// Knows which loaded form is the active one and raises Form_Deactivate on the form that stops
// being active, then Form_Activate on the one that becomes active. Switching to another program
// and back, or opening a popup, changes nothing.
class FormActivation : public QObject
{
public:
    static FormActivation &instance();

    Form *active() const { return m_active; }
    // The form was shown or brought to the front: it is now the active one.
    void activated(Form &form);
    // The form was hidden: it is no longer active.
    void hidden(Form &form);
    // The form was unloaded: no event.
    void forget(Form &form);

private:
    FormActivation();
    void focusWindowChanged(QWindow *window);

    QPointer<Form> m_active;
};
