#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// What the window manager is asked to do with a window of the program, as its own keys and
// title bar, a pager or a task bar ask it; without a window manager, what one would then tell the
// window itself. For the runs on a display of their own (tests/support/under-x.sh); nothing
// happens on any other platform.
namespace XWindowManager {

// True while a window manager runs on the display.
bool Running();
// A close: a window manager is asked to close the window (_NET_CLOSE_WINDOW), as its close box
// does; without one the window is asked directly (WM_DELETE_WINDOW).
void RequestClose(const QWidget &window);
// A minimise (WM_CHANGE_STATE to iconic), as a window manager's minimise button or key does;
// false when it could not be asked: no X server, or no window of its own yet.
bool RequestMinimise(const QWidget &window);
// A maximise, both ways (_NET_WM_STATE).
void RequestMaximise(const QWidget &window);

// An activation, as a task bar or a pager asks it: a window manager is asked to activate the
// window (_NET_ACTIVE_WINDOW); without one another client raises it and gives it the keyboard.
void RequestActivate(const QWidget &window);

// The window destroyed by another client of the X server, as some desktop tools close a window
// (`xdotool windowclose`); false when it could not be done.
bool DestroyFromOutside(const QWidget &window);
// The window manager's "show desktop" (_NET_SHOWING_DESKTOP), as its key or a task bar asks it:
// every window is hidden; false without a window manager.
bool ShowDesktop();

// The actions the window manager allows on the window, by name (_NET_WM_ALLOWED_ACTIONS).
QStringList AllowedActions(const QWidget &window);
// The frame the window manager drew around the window: left, right, top and bottom in pixels
// (_NET_FRAME_EXTENTS), empty before it said.
QList<int> FrameExtents(const QWidget &window);

} // namespace XWindowManager
