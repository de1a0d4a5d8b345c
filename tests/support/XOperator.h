#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class Control;
class QWidget;

// The operator's mouse and keyboard on a display of its own (tests/support/under-x.sh), sent
// through the X server by xdotool, so the window manager, where one runs, raises and focuses on
// its own account; and the program's windows as the X server shows them, by form name. Each
// input waits until the server and the window manager have done what it asked
// (XWindowStack::Settle).
namespace XOperator {

// True when xdotool ran and succeeded.
bool Xdotool(const QStringList &arguments);
bool ClickAt(const QPoint &global);
bool ClickOn(const Control &control);
// A key or a chord as xdotool names it ("Return", "alt+F4", "shift+Tab").
bool PressKey(const QString &key);
// Key by key, `delayMs` apart (a bar-code scanner types faster than a hand).
bool Type(const QString &text, int delayMs = 30);

// The form whose window it is, else its class; "none" for no window.
QString NameOf(const QWidget *window);
// The program's windows on view by the X server's stacking, front last, pop-ups left out.
QStringList Stacking();
QString FrontWindow();
// The program's window that has the keyboard by the server's account.
QString KeyboardWindow();
// The same, once it is `expected` or a while has passed without it: a window the program gives
// the keyboard takes it only once the server has mapped it.
QString KeyboardWindowOnceItIs(const QString &expected);
// Lets the server and the window manager do their part (XWindowStack::Settle), handling events,
// until the condition holds or a while has passed without it; true when it holds.
bool SettleUntil(const std::function<bool()> &condition);

} // namespace XOperator
