#pragma once

#include <QtGlobal>

class Control;
class Form;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// Turns the key and mouse events of the widgets into the events of the controls and forms:
// KeyDown, KeyPress (which may discard or change the key), KeyUp, the form's preview of keys,
// Enter and Esc for the default and cancel buttons, F1 for help, MouseDown, MouseUp, Click and
// DblClick.
class ControlInput
{
public:
    static void registerWidget(QWidget *widget, Control *control);
    // The control whose main widget is `widget` itself.
    static Control *controlOf(const QWidget *widget);
    // The control that `widget` belongs to (its own widget or a part of it).
    static Control *controlAt(const QWidget *widget);

    // The event filter of a control's widgets; true when the event is used up.
    static bool filter(Control &control, QWidget &watched, QEvent &event);
    // Keys that reach a form's window while no control of it has the focus.
    static bool formKeyPress(Form &form, QKeyEvent &event);
    static void formKeyRelease(Form &form, QKeyEvent &event);

private:
    static bool keyPress(Control &control, QWidget &watched, QKeyEvent &event);
    static void keyRelease(Control &control, QKeyEvent &event);
    static bool mouse(Control &control, QWidget &watched, QMouseEvent &event);
    static bool pressesButton(Form &form, Control *focused, const QKeyEvent &event);
    static bool asksForHelp(qint16 keyCode, qint16 shift);
    static bool ownsPosition(const Control &control, QWidget &watched, const QMouseEvent &event);
};
