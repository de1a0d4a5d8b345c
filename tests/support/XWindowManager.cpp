/*
 * Talks to the X server over Qt's own xcb connection to ask the window manager to close, minimise,
 * maximise or activate a program window, as a pager would, and reads properties the window manager
 * sets. Running checks the root window for a supporting window manager. Requests go as client
 * messages to the root when one runs; without one, closing messages the window itself and
 * activating uses a second connection, acting as another client. Each request returns early when
 * Qt is not on X11 or the window has no native id yet.
 */
#include "support/XWindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace XWindowManager {

namespace {

// The ICCCM iconic state that WM_CHANGE_STATE asks for.
constexpr quint32 IconicState = 3;
// The EWMH _NET_WM_STATE action that adds the named states.
constexpr quint32 NetWmStateAdd = 1;
// The request comes from a pager or a task bar, not from the window's own program.
constexpr quint32 SourcePager = 2;

xcb_connection_t *Connection()
{
    // Null without an application or when its platform is not X11, as on the offscreen platform.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *connection)
{
    // The root window of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // xcb replies are malloc'd, hence std::free. only_if_exists is 0, so the server makes the atom
    // when it does not exist yet.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<quint16>(std::strlen(name)), name), nullptr),
        &std::free);
    // A failed request gives XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A client message about `window`, sent to `to`: the root window reaches the window manager.
void Send(xcb_connection_t *connection, xcb_window_t to, xcb_window_t window, xcb_atom_t type,
          std::initializer_list<quint32> data)
{
    xcb_client_message_event_t event;
    // Zeroed, so the data words not given stay 0.
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 reads data as five 32-bit words, so data holds at most five values.
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (const quint32 value : data)
        event.data.data32[i++] = value;
    // To the root, with the substructure masks, the message reaches the window manager, as EWMH
    // asks; with an empty mask, it goes to the client that owns the target window.
    const quint32 mask = to == Root(connection) ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                                : XCB_EVENT_MASK_NO_EVENT;
    xcb_send_event(connection, 0, to, mask, reinterpret_cast<const char *>(&event));
    // Flushed at once, since nothing else may send requests soon after.
    xcb_flush(connection);
}

xcb_window_t WindowOf(const QWidget &window)
{
    // internalWinId makes no native window; 0 when there is none, which callers check.
    return static_cast<xcb_window_t>(window.internalWinId());
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply Property(xcb_connection_t *connection, xcb_window_t window, const char *name,
                       xcb_atom_t type)
{
    // Reads at most 64 32-bit units from offset 0 without deleting the property; longer values are
    // cut.
    return PropertyReply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, 64), nullptr),
        &std::free);
}

QString AtomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr),
        &std::free);
    if (!reply)
        return {};
    // The name comes with a length and no terminator.
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
}

} // namespace

bool Running()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    const PropertyReply reply =
        Property(connection, Root(connection), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // An EWMH window manager sets this property on the root; when it is missing, the value length
    // is 0.
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

void RequestClose(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return;
    // With a window manager, _NET_CLOSE_WINDOW goes to it; without one, WM_DELETE_WINDOW goes
    // through WM_PROTOCOLS straight to the window, as a window manager would send it.
    if (Running()) {
        Send(connection, Root(connection), WindowOf(window), Atom(connection, "_NET_CLOSE_WINDOW"),
             {XCB_CURRENT_TIME, SourcePager});
        return;
    }
    Send(connection, WindowOf(window), WindowOf(window), Atom(connection, "WM_PROTOCOLS"),
         {Atom(connection, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME});
}

bool RequestMinimise(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return false;
    // Sent whether or not a window manager runs, so true means only that it was sent.
    Send(connection, Root(connection), WindowOf(window), Atom(connection, "WM_CHANGE_STATE"),
         {IconicState});
    return true;
}

void RequestMaximise(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return;
    // Both maximised states are added in one message, with no check that a window manager runs.
    Send(connection, Root(connection), WindowOf(window), Atom(connection, "_NET_WM_STATE"),
         {NetWmStateAdd, Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
          Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"), SourcePager});
}

void RequestActivate(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return;
    if (Running()) {
        // The pager source makes the window manager treat this as the user's request rather than
        // the program's own.
        Send(connection, Root(connection), WindowOf(window), Atom(connection, "_NET_ACTIVE_WINDOW"),
             {SourcePager, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
        return;
    }
    // On a connection of its own: a window not on view refuses the keyboard, which is that
    // client's error, not the program's.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(other) == 0) {
        const quint32 above = XCB_STACK_MODE_ABOVE;
        // request_check waits for the server's answer; the error it may return is freed unread.
        std::free(xcb_request_check(
            other, xcb_configure_window_checked(other, WindowOf(window),
                                                XCB_CONFIG_WINDOW_STACK_MODE, &above)));
        std::free(xcb_request_check(
            other, xcb_set_input_focus_checked(other, XCB_INPUT_FOCUS_POINTER_ROOT,
                                               WindowOf(window), XCB_CURRENT_TIME)));
    }
    xcb_disconnect(other);
}

bool DestroyFromOutside(const QWidget &window)
{
    if (!Connection() || !window.internalWinId())
        return false;
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(other) == 0;
    if (connected) {
        // Done by the server once its answer has come, so the program's next round trip brings
        // the news.
        std::free(xcb_request_check(other, xcb_destroy_window_checked(other, WindowOf(window))));
    }
    xcb_disconnect(other);
    // True means only that the request was made.
    return connected;
}

bool ShowDesktop()
{
    xcb_connection_t *connection = Connection();
    if (!connection || !Running())
        return false;
    const xcb_window_t root = Root(connection);
    // A value of 1 turns showing the desktop on.
    Send(connection, root, root, Atom(connection, "_NET_SHOWING_DESKTOP"), {1});
    return true;
}

QStringList AllowedActions(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return {};
    const PropertyReply reply =
        Property(connection, WindowOf(window), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    QStringList names;
    if (!reply)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 40 bytes make 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        names.append(AtomName(connection, atoms[i]));
    return names;
}

QList<int> FrameExtents(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.internalWinId())
        return {};
    const PropertyReply reply =
        Property(connection, WindowOf(window), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    QList<int> sizes;
    if (!reply)
        return sizes;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // EWMH orders the extents left, right, top, bottom; the list is empty when no window manager
    // has set them.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(quint32));
    for (int i = 0; i < count; ++i)
        sizes.append(static_cast<int>(values[i]));
    return sizes;
}

} // namespace XWindowManager
