#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

class Form;

// A question holds the screens while it is on view and waits for its answer, when it was asked
// over the screens held disabled for it, or while it is shown modally
// (FormActivation::questionHolding). A screen loaded,
// shown or enabled meanwhile (by an event, a timer, the session's start) comes up beneath it,
// disabled with the screens, and the keyboard stays with the question. Such a screen is enabled
// again by the answer, which enables the screens, or at the latest once no question holds it any
// more, so that nothing stays grey with nothing in front. While the question's own button or timer
// runs it is being answered and holds nothing: its answer enables the screens and may show one.
class QuestionHold
{
public:
    // The form is kept disabled under a hold.
    static void keep(Form &form);
    // The program enabled or disabled the form with nothing holding it: it is no longer kept.
    static void forget(const Form &form);
    // A question left the screen: the forms kept that no question holds any more are enabled.
    static void release();
    static bool isAnswering(const Form &form);
    // The question was shown: whether it was asked over screens held disabled for it.
    static void asked(Form &question, bool holds);
    static bool holds(const Form &question);
    // The program enables the screens again (its answer, or a question it withdrew): the
    // questions on view hold them no longer.
    static void screensReleased();

    // While it lives, the form's own button or timer is being handled.
    class Answering
    {
    public:
        explicit Answering(Form &form);
        ~Answering();
        Answering(const Answering &) = delete;
        Answering &operator=(const Answering &) = delete;

    private:
        const Form *m_form;
    };

private:
    static QHash<const Form *, int> &answering();
    static QList<QPointer<Form>> &kept();
    static QList<QPointer<Form>> &holding();
};
