#include "platform/controls/FocusTracker.h"

#include "platform/controls/Control.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/Form.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

FocusTracker &FocusTracker::instance()
{
    static FocusTracker *tracker = new FocusTracker;
    return *tracker;
}

FocusTracker::FocusTracker() : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusTracker::focusChanged);
}

bool FocusTracker::canTakeFocusNow(const Control &control)
{
    const QWidget *widget = control.m_widget;
    const QWidget *window = widget ? widget->window() : nullptr;
    return control.canTakeFocus() && window && window->isVisible() && widget->isEnabled() &&
           widget->isVisibleTo(window);
}

// A control that the program itself has just disabled or hidden gives the focus away without
// being left by the operator: its leave check does not run again for that.
bool FocusTracker::needsValidation(const Control *leaving, const Control &target) const
{
    return leaving && leaving != &target && !leaving->Parent().isEnding() &&
           &leaving->Parent() == &target.Parent() && target.CausesValidation() &&
           canTakeFocusNow(*leaving);
}

bool FocusTracker::takeDroppedPress(const Control &control)
{
    if (m_refused != &control)
        return false;
    m_refused = nullptr;
    return true;
}

void FocusTracker::focusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old);
    if (m_reverting || m_validating)
        return;
    Control *next = ControlInput::controlAt(now);
    if (!next || next == m_current || next->Parent().isEnding())
        return;

    QPointer<Control> previous = m_current;
    if (needsValidation(previous, *next) && runValidate(*previous) && previous) {
        Control *holder = ControlInput::controlAt(QApplication::focusWidget());
        if (holder == next || holder == previous) {
            moveFocusBack(*previous, *next);
            return;
        }
    }

    QPointer<Control> holder = ControlInput::controlAt(QApplication::focusWidget());
    if (!holder)
        holder = next;
    m_current = holder;
    if (previous && previous != holder)
        emit previous->LostFocus();
    if (holder && holder != previous)
        emit holder->GotFocus();
}

bool FocusTracker::runValidate(Control &leaving)
{
    QScopedValueRollback<bool> validating(m_validating, true);
    bool cancel = false;
    emit leaving.Validate(cancel);
    return cancel;
}

// A mouse press moves the focus before the pressed control sees the press; that press is
// dropped when it arrives, right after this, within the same event.
void FocusTracker::moveFocusBack(Control &holder, Control &refused)
{
    m_current = &holder;
    m_refused = &refused;
    QTimer::singleShot(0, this, [this] { m_refused = nullptr; });
    if (QWidget *widget = holder.widget()) {
        QScopedValueRollback<bool> reverting(m_reverting, true);
        widget->setFocus(Qt::OtherFocusReason);
    }
}
