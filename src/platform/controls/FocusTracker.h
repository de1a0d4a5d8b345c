#pragma once

#include <QObject>
#include <QPointer>

class Control;
class QWidget;

// Follows the keyboard focus from control to control and raises GotFocus, LostFocus and
// Validate. Validate of the control that holds the focus runs when the focus moves to a
// control of the same form whose CausesValidation is true, unless the program itself disabled or
// hid the control that held it; Cancel puts the focus back, and the mouse press that moved it is
// dropped, so the control clicked does not act either.
class FocusTracker : public QObject
{
public:
    static FocusTracker &instance();

    Control *current() const { return m_current; }
    // Whether the focus could move to the control now: of a kind that takes it, on view in a
    // window on view, and enabled along its containers.
    static bool canTakeFocusNow(const Control &control);
    // True (once) for the mouse press whose focus move Validate cancelled.
    bool takeDroppedPress(const Control &control);

private:
    FocusTracker();
    void focusChanged(QWidget *old, QWidget *now);
    bool needsValidation(const Control *leaving, const Control &target) const;
    // Runs Validate of `leaving`; true when it cancelled.
    bool runValidate(Control &leaving);
    void moveFocusBack(Control &holder, Control &refused);

    QPointer<Control> m_current;
    QPointer<Control> m_refused;
    bool m_reverting = false;
    bool m_validating = false;
};
