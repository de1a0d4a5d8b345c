#pragma once

#include <QList>

class QWidget;

// The program's top-level windows as the X server stacks them, bottom first: only those on view
// (mapped, as is the frame a window manager put around one). Read from the server's own window
// tree, so it tells what the operator sees, with or without a window manager. Empty on any other
// platform than X11.
namespace XWindowStack {

bool Available();
// Waits until the server has done every request of the program and the window manager, if one
// runs, has answered them (it restacks and focuses on its own time).
void Settle();
QList<QWidget *> ProgramWindowsBottomFirst();
// The program's window that has the keyboard by the server's account; null when another
// window (or none) has it.
QWidget *KeyboardWindow();

} // namespace XWindowStack
