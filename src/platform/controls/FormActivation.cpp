#include "platform/controls/FormActivation.h"

#include "platform/controls/Form.h"
#include "platform/controls/FormWindow.h"
#include "platform/controls/HandlerErrors.h"
#include "platform/controls/QuestionHold.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FormActivation &FormActivation::instance()
{
    static FormActivation *activation = new FormActivation;
    return *activation;
}

FormActivation::FormActivation() : QObject(qApp)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FormActivation::focusWindowChanged);
    qApp->installEventFilter(this);
}

// A window manager raises a window on the press of a mouse button in it, before the program
// sees the press; a click on the error list, which is always on top as a question is, or on the
// help window it opened, would put it above the question.
bool FormActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    const QWindow *window = static_cast<QWidget *>(watched)->window()->windowHandle();
    for (Form *form : Forms()) {
        if (form->ownsWindow(window) && form->Visible()) {
            form->m_shownBeneathAnswer = false;
            form->cameToFront();
            return false;
        }
    }
    keepAnswersAbove(window);
    return false;
}

// A window of the program that is no form (the help window) came to the front.
void FormActivation::keepAnswersAbove(const QWindow *window)
{
    if (window && window->type() != Qt::Popup && window->type() != Qt::ToolTip)
        KeepAnswersInFront();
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

// A click on a form makes it the active window, and a window manager raises it. A form that a
// question keeps disabled hands the activation on to the question in front, as the desktop does
// with a window that has an owned dialog open: the keyboard stays with the question, as it does
// when a window manager gives it to an error screen put on top beneath the question (until the
// operator clicks that screen). A notice that takes no keyboard hands it back to the active form,
// wherever the platform gave it (some give every window shown the keyboard); a click on its
// button answers it all the same.
void FormActivation::focusWindowChanged(QWindow *window)
{
    if (!window)
        return;
    for (Form *form : Forms()) {
        if (form->ownsWindow(window) && form->Visible()) {
            form->cameToFront();
            Form *answer = frontAnswer();
            if (form->m_shownBeneathAnswer && answer && answer != form) {
                answer->m_window->activateWindow();
                return;
            }
            if (!form->TakesKeyboard()) {
                if (m_active && m_active->Visible() && m_active->Enabled())
                    m_active->m_window->activateWindow();
                return;
            }
            if (!form->Enabled() && answer) {
                answer->SetFocus();
                return;
            }
            activated(*form);
            return;
        }
    }
    // The window manager raises the window it gives the keyboard to, after the program asked.
    keepAnswersAbove(window);
}

Form *FormActivation::frontAnswer()
{
    const QList<Form *> order = FormsInWindowOrder();
    for (auto form = order.crbegin(); form != order.crend(); ++form) {
        if ((*form)->staysInFront() && (*form)->Enabled() && (*form)->TakesKeyboard())
            return *form;
    }
    return nullptr;
}

Form *FormActivation::questionHolding(const Form &form)
{
    if (form.band() != Form::Band::Screens && form.band() != Form::Band::AboveScreens)
        return nullptr;
    for (Form *question : Forms()) {
        if (question != &form && question->Visible() && !QuestionHold::isAnswering(*question) &&
            (question->m_modalLoop || (question->staysInFront() && QuestionHold::holds(*question))))
            return question;
    }
    return nullptr;
}

// A question asked over a screen held disabled for it (over any screen, when it was asked over
// none). A notice over a screen that stays usable holds nothing, even once another dialog
// disables that screen.
bool FormActivation::asksOverHeldScreens(const Form &question)
{
    if (!question.staysInFront() || !question.TakesKeyboard())
        return false;
    const QWindow *owner = question.m_window->windowHandle()
                               ? question.m_window->windowHandle()->transientParent()
                               : nullptr;
    for (const Form *form : Forms()) {
        const bool screen =
            form->band() == Form::Band::Screens || form->band() == Form::Band::AboveScreens;
        if (form->Visible() && screen && !form->Enabled() && (!owner || form->ownsWindow(owner)))
            return true;
    }
    return false;
}
