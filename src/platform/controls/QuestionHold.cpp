/*
 * Keeps three process-wide registers: the forms kept disabled under a question, the questions that
 * hold the screens, and the forms whose own handler is running. keep and release pair up: keep
 * disables a form's window and records it once, and release re-enables those that no question
 * holds any more.
 */
#include "platform/controls/QuestionHold.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"
#include "platform/controls/FormActivation.h"

#include <QWidget>

void QuestionHold::keep(Form &form)
{
    WindowOf(form)->setEnabled(false);
    if (!kept().contains(&form))
        kept().append(&form);
}

void QuestionHold::forget(const Form &form)
{
    kept().removeAll(&form);
}

void QuestionHold::release()
{
    // Destroyed forms turn into null pointers and are dropped first; the loop walks a copy because
    // it removes entries from the list.
    kept().removeAll(nullptr);
    const QList<QPointer<Form>> forms = kept();
    for (const QPointer<Form> &form : forms) {
        if (form && form->IsLoaded() && !FormActivation::questionHolding(*form)) {
            kept().removeAll(form);
            WindowOf(*form)->setEnabled(true);
        }
    }
}

void QuestionHold::asked(Form &question, bool holds)
{
    holding().removeAll(nullptr);
    holding().removeAll(&question);
    if (holds)
        holding().append(&question);
}

bool QuestionHold::holds(const Form &question)
{
    return holding().contains(&question);
}

void QuestionHold::screensReleased()
{
    holding().clear();
}

QuestionHold::Answering::Answering(Form &form) : m_form(&form)
{
    // Counted, so a handler that sets off another for the same form keeps it answering until the
    // outermost one ends.
    ++answering()[m_form];
}

// By the address it began with: the form may have ended meanwhile.
QuestionHold::Answering::~Answering()
{
    if (--answering()[m_form] <= 0)
        answering().remove(m_form);
}

bool QuestionHold::isAnswering(const Form &form)
{
    return answering().contains(&form);
}

QHash<const Form *, int> &QuestionHold::answering()
{
    static QHash<const Form *, int> forms;
    return forms;
}

QList<QPointer<Form>> &QuestionHold::kept()
{
    static QList<QPointer<Form>> forms;
    return forms;
}

QList<QPointer<Form>> &QuestionHold::holding()
{
    static QList<QPointer<Form>> forms;
    return forms;
}
