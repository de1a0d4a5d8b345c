/*
 * Reads the program's windows from the X server's own window tree, through the program's xcb
 * connection that Qt's X11 interface exposes. Without that connection (no application, or a
 * platform other than X11) every function does nothing or returns empty or null.
 * ProgramWindowsBottomFirst maps each visible top-level widget's native id to the widget, then
 * walks the root's children, skipping unmapped ones and searching a few levels down through
 * window-manager frames.
 */
#include "support/XWindowStack.h"

#include "platform/controls/EventWait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace XWindowStack {

namespace {

// The window manager does what was asked of it after the server has; it needs a moment more.
constexpr qint64 WindowManagerMilliseconds = 60;

// xcb replies are heap blocks the caller must free; this owns one and frees it with std::free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *connection)
{
    // Only the first screen's root is read.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QList<xcb_window_t> Children(xcb_connection_t *connection, xcb_window_t window)
{
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    // A failed query gives a null reply, read as no children.
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

bool Viewable(xcb_connection_t *connection, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The program's window at `window` or inside it (a window manager's frame holds the window a
// level or two down).
QWidget *ProgramWindowIn(xcb_connection_t *connection, xcb_window_t window,
                         const QHash<xcb_window_t, QWidget *> &program, int depth)
{
    if (QWidget *widget = program.value(window))
        return widget;
    // The caller passes 3, enough for a frame and one or two windows inside it.
    if (depth == 0)
        return nullptr;
    for (const xcb_window_t child : Children(connection, window)) {
        if (QWidget *widget = ProgramWindowIn(connection, child, program, depth - 1))
            return widget;
    }
    return nullptr;
}

void RoundTrip(xcb_connection_t *connection)
{
    // The reply comes only after the server has handled every earlier request, so this waits for
    // them; the reply itself is not needed.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

bool Available()
{
    return Connection() != nullptr;
}

void Settle()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    // The first round trip makes the server finish the program's requests, the pause lets the
    // window manager answer, and the second round trip plus a zero wait handle what that answer
    // caused.
    RoundTrip(connection);
    WaitHandlingEvents(WindowManagerMilliseconds);
    RoundTrip(connection);
    WaitHandlingEvents(0);
}

QList<QWidget *> ProgramWindowsBottomFirst()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return {};
    QHash<xcb_window_t, QWidget *> program;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->internalWinId())
            program.insert(static_cast<xcb_window_t>(widget->internalWinId()), widget);
    }
    QList<QWidget *> order;
    // The server lists a window's children in stacking order, bottom first.
    for (const xcb_window_t child : Children(connection, Root(connection))) {
        if (!Viewable(connection, child))
            continue;
        QWidget *widget = ProgramWindowIn(connection, child, program, 3);
        // A widget found under two root children keeps its lowest position.
        if (widget && !order.contains(widget))
            order.append(widget);
    }
    return order;
}

QWidget *KeyboardWindow()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return nullptr;
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!focus)
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Focus on any other window, a frame included, matches no widget and gives null.
        if (widget->isVisible() && widget->internalWinId() == focus->focus)
            return widget;
    }
    return nullptr;
}

} // namespace XWindowStack
