#include "platform/controls/ControlInput.h"

#include "platform/controls/Control.h"
#include "platform/controls/FocusTracker.h"
#include "platform/controls/Form.h"
#include "platform/controls/HelpKey.h"
#include "platform/controls/KeyTranslation.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbConstants.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

const char *const ControlProperty = "tessarynControl";

// A key that KeyPress changed is sent again in its new form; that event is the widget's own.
bool g_replaying = false;
// The control whose mouse press was dropped because Validate kept the focus elsewhere.
QPointer<Control> g_droppedPress;
// The control the last mouse press went to: only its own release makes a click.
QPointer<Control> g_pressedControl;
// The keys of text-box shortcuts now held down: their release is the text box's too.
QSet<int> g_shortcutKeys;

// Select all and copy belong to the text box: they change no text, so no key event of the
// screen sees them (a key filter would swallow them, a screen would take Ctrl+A for "A").
bool IsTextBoxShortcut(const Control &control, const QKeyEvent &event)
{
    return control.Kind() == ControlKind::TextBox &&
           (event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy));
}

qint16 ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

} // namespace

void ControlInput::registerWidget(QWidget *widget, Control *control)
{
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<QObject *>(control)));
}

Control *ControlInput::controlOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return qobject_cast<Control *>(widget->property(ControlProperty).value<QObject *>());
}

Control *ControlInput::controlAt(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (Control *control = controlOf(w))
            return control;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool ControlInput::filter(Control &control, QWidget &watched, QEvent &event)
{
    if (control.Parent().isEnding())
        return false;
    // Keys reach a control through its main widget; its parts only see them forwarded.
    const bool mainWidget = &watched == control.widget();
    switch (event.type()) {
    case QEvent::KeyPress:
        return mainWidget && keyPress(control, watched, static_cast<QKeyEvent &>(event));
    case QEvent::KeyRelease: {
        if (mainWidget && g_shortcutKeys.remove(static_cast<QKeyEvent &>(event).key()))
            return false;
        Control *focused = controlAt(QApplication::focusWidget());
        if (mainWidget && (!focused || focused == &control) && !g_replaying)
            keyRelease(control, static_cast<QKeyEvent &>(event));
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return mouse(control, watched, static_cast<QMouseEvent &>(event));
    default:
        return false;
    }
}

bool ControlInput::keyPress(Control &control, QWidget &watched, QKeyEvent &event)
{
    if (g_replaying)
        return false;
    // A key that another control ignored travels up to its containers: it is not theirs.
    Control *focused = controlAt(QApplication::focusWidget());
    if (focused && focused != &control)
        return false;

    if (IsTextBoxShortcut(control, event)) {
        g_shortcutKeys.insert(event.key());
        return false;
    }
    QPointer<Control> guard(&control);
    Form &form = control.Parent();
    if (pressesButton(form, &control, event))
        return true;

    qint16 keyCode = KeyCodeOf(event);
    const qint16 shift = ShiftStateOf(event.modifiers());
    if (keyCode != 0) {
        if (form.KeyPreview())
            form.Form_KeyDown(keyCode, shift);
        if (guard && keyCode != 0)
            emit control.KeyDown(keyCode, shift);
        if (guard && asksForHelp(keyCode, shift))
            return HelpKey::Pressed(form, &control);
    }

    qint16 keyAscii = KeyAsciiOf(event);
    if (keyAscii == 0 || !guard)
        return false;
    const qint16 typed = keyAscii;
    if (form.KeyPreview())
        form.Form_KeyPress(keyAscii);
    if (guard && keyAscii != 0)
        emit control.KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == typed || !guard)
        return false;

    QKeyEvent replacement = KeyEventForAscii(event, keyAscii);
    g_replaying = true;
    QCoreApplication::sendEvent(&watched, &replacement);
    g_replaying = false;
    return true;
}

void ControlInput::keyRelease(Control &control, QKeyEvent &event)
{
    qint16 keyCode = KeyCodeOf(event);
    if (keyCode == 0)
        return;
    QPointer<Control> guard(&control);
    const qint16 shift = ShiftStateOf(event.modifiers());
    Form &form = control.Parent();
    if (form.KeyPreview())
        form.Form_KeyUp(keyCode, shift);
    if (guard && keyCode != 0)
        emit control.KeyUp(keyCode, shift);
}

bool ControlInput::formKeyPress(Form &form, QKeyEvent &event)
{
    if (pressesButton(form, nullptr, event))
        return true;
    qint16 keyCode = KeyCodeOf(event);
    const qint16 shift = ShiftStateOf(event.modifiers());
    if (keyCode != 0) {
        QPointer<Form> guard(&form);
        form.Form_KeyDown(keyCode, shift);
        if (guard && form.IsLoaded() && asksForHelp(keyCode, shift)) {
            HelpKey::Pressed(form, nullptr);
            return true;
        }
    }
    qint16 keyAscii = KeyAsciiOf(event);
    if (keyAscii != 0)
        form.Form_KeyPress(keyAscii);
    return true;
}

void ControlInput::formKeyRelease(Form &form, QKeyEvent &event)
{
    qint16 keyCode = KeyCodeOf(event);
    if (keyCode != 0)
        form.Form_KeyUp(keyCode, ShiftStateOf(event.modifiers()));
}

// F1 alone, not taken by a KeyDown handler.
bool ControlInput::asksForHelp(qint16 keyCode, qint16 shift)
{
    return keyCode == vbKeyF1 && shift == 0;
}

bool ControlInput::pressesButton(Form &form, Control *focused, const QKeyEvent &event)
{
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    if ((!enter && !escape) || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Esc presses the Cancel button, else answers as the window manager's close does.
    SSCommand *button = nullptr;
    if (enter && focused && focused->Kind() == ControlKind::SSCommand)
        button = static_cast<SSCommand *>(focused);
    else if (enter)
        button = form.defaultButton();
    else if (form.cancelButton() && form.cancelButton()->isUsable())
        button = form.cancelButton();
    else
        button = form.closeAnswer();
    if (!button || !button->isUsable())
        return false;
    button->pressByOperator();
    return true;
}

bool ControlInput::mouse(Control &control, QWidget &watched, QMouseEvent &event)
{
    if (!ownsPosition(control, watched, event))
        return false;
    // A disabled control, or one on a form a dialog holds disabled, takes no part of a click;
    // its widgets see the events only through this filter.
    if (!watched.isEnabled())
        return false;
    // The rest of a click whose press was dropped is dropped too.
    if (event.type() != QEvent::MouseButtonPress && g_droppedPress == &control) {
        if (event.type() == QEvent::MouseButtonRelease)
            g_droppedPress = nullptr;
        return true;
    }
    const qint16 button = ButtonOf(event.button());
    const qint16 shift = ShiftStateOf(event.modifiers());
    const QPointF position = watched.mapTo(control.widget(), event.position().toPoint());
    const auto x = static_cast<float>(PixelsToTwips(position.x()));
    const auto y = static_cast<float>(PixelsToTwips(position.y()));
    QPointer<Control> guard(&control);

    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (FocusTracker::instance().takeDroppedPress(control)) {
            g_droppedPress = &control;
            return true;
        }
        g_droppedPress = nullptr;
        g_pressedControl = &control;
        emit control.MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        if (guard)
            emit control.DblClick();
        break;
    case QEvent::MouseButtonRelease:
        if (guard)
            emit control.MouseUp(button, shift, x, y);
        if (guard && control.clicksOnRelease() && button == vbLeftButton &&
            g_pressedControl == &control && control.widget()->rect().contains(position.toPoint()))
            emit control.Click();
        break;
    default:
        break;
    }
    return guard && control.consumesMouse();
}

bool ControlInput::ownsPosition(const Control &control, QWidget &watched, const QMouseEvent &event)
{
    const QWidget *deepest = watched.childAt(event.position().toPoint());
    for (const QWidget *w = deepest; w && w != &watched; w = w->parentWidget()) {
        const Control *other = controlOf(w);
        if (other && other != &control)
            return false;
    }
    return true;
}
