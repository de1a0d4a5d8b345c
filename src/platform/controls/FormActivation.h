#pragma once

#include <QObject>
#include <QPointer>

class Form;
class QWindow;

// Knows which loaded form is the active one and raises Form_Deactivate on the form that stops
// being active, then Form_Activate on the one that becomes active. Switching to another program
// and back, or opening a popup, changes nothing. A form the window system activated or the
// operator clicked (which a window manager raises) has the forms that stay above it raised again.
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

    // The front form that waits for an answer and can take it; null when none is on view.
    static Form *frontAnswer();
    // The question that holds `form` now (QuestionHold): one on view that was asked over the
    // screens held disabled for it and still waits for an answer (a form put always on top after
    // it was shown, as the error screens are, is no question), or a form shown modally, while it
    // is not being answered; null when none does, or when `form` is one that no question holds (a
    // question itself, a form always on top).
    static Form *questionHolding(const Form &form);
    // Whether the form, shown now, is a question asked over screens held disabled for it.
    static bool asksOverHeldScreens(const Form &question);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormActivation();
    void focusWindowChanged(QWindow *window);
    static void keepAnswersAbove(const QWindow *window);
    QPointer<Form> m_active;
};
