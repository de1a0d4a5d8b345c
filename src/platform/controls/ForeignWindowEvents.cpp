#include "platform/controls/ForeignWindowEvents.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/FormWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <utility>
#include <xcb/xcb.h>

namespace {

// The loaded form whose window this is now (a window Qt has since replaced is no form's).
Form *FormOfWindow(quintptr window)
{
    for (Form *form : Forms()) {
        if (WindowOf(*form)->internalWinId() == window)
            return form;
    }
    return nullptr;
}

// Mapped again, or made again when destroyed, in its place and in front within its band; a form
// that is hidden gets its new window when it is next shown. It is shown without asking for the
// keyboard, which goes back where it was, or where the answer to a window destroyed puts it: a
// window manager giving it to each window it maps would activate screens the operator never went
// to (running their Form_Activate and bringing them to the front), or take it from the window an
// answer gave it to.
void PutBack(Form &form, bool remake)
{
    auto *window = static_cast<FormWindow *>(WindowOf(form));
    const bool visible = window->isVisible();
    if (visible)
        window->hide();
    if (remake && window->windowHandle())
        window->windowHandle()->destroy();
    if (!visible)
        return;
    window->showWithoutKeyboard();
    form.ZOrder(0);
}

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A window manager that shows the desktop maps no window until it stops: the program asks it to,
// as a task bar's button does, so that the windows put back are on view again. Without one, or
// while it shows nothing, the request changes nothing.
void StopShowingTheDesktop()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    static const char Name[] = "_NET_SHOWING_DESKTOP";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(Name) - 1, Name),
                              nullptr),
        &std::free);
    if (!atom)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = root;
    event.type = atom->atom;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// The keyboard goes to the question in front, else to `form` when it had it.
void HandKeyboardBack(Form *form)
{
    Form *answer = FormActivation::frontAnswer();
    Form *keyboard = answer ? answer : form;
    if (keyboard && keyboard->Visible() && keyboard->Enabled() && keyboard->TakesKeyboard())
        WindowOf(*keyboard)->activateWindow();
}

// Answered as the window manager's close is, once the window is made again: a form that answers
// leaves, and its answer puts the keyboard where its OK or Cancel would; one that refuses stays
// with its new window and the keyboard it had, so nothing is left waiting with nothing in front.
// Handed to the window before its answer, the keyboard would come to it after the answer had
// moved it on, and the window given it then would lose it again.
void AnswerDestroyed(Form &form)
{
    if (!form.IsLoaded())
        return;
    const bool hadKeyboard = FormActivation::instance().active() == &form;
    QPointer<Form> taken = &form;
    PutBack(form, true);
    WindowOf(form)->close();
    if (taken && taken->IsLoaded() && taken->Visible())
        HandKeyboardBack(hadKeyboard ? taken.data() : nullptr);
}

} // namespace

ForeignWindowEvents &ForeignWindowEvents::instance()
{
    static ForeignWindowEvents *events = new ForeignWindowEvents;
    return *events;
}

ForeignWindowEvents::ForeignWindowEvents()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void ForeignWindowEvents::ownUnmap(quintptr window)
{
    if (window && !m_destroyed.contains(window))
        ++m_ownUnmaps[window];
}

bool ForeignWindowEvents::nativeEventFilter(const QByteArray &eventType, void *message,
                                            qintptr *result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case 0:
        return m_destroyed.contains(
            reinterpret_cast<const xcb_generic_error_t *>(event)->resource_id);
    case XCB_UNMAP_NOTIFY: {
        const auto *unmap = reinterpret_cast<const xcb_unmap_notify_event_t *>(event);
        if (unmap->event == unmap->window)
            unmapped(unmap->window);
        return false;
    }
    case XCB_MAP_NOTIFY:
        mapped(reinterpret_cast<const xcb_map_notify_event_t *>(event)->window);
        return false;
    case XCB_DESTROY_NOTIFY: {
        const auto *destroy = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        if (destroy->event == destroy->window)
            destroyed(destroy->window);
        return false;
    }
    default:
        return false;
    }
}

void ForeignWindowEvents::unmapped(quintptr window)
{
    auto own = m_ownUnmaps.find(window);
    if (own != m_ownUnmaps.end()) {
        if (--own.value() <= 0)
            m_ownUnmaps.erase(own);
        return;
    }
    if (!FormOfWindow(window))
        return;
    m_hidden.insert(window);
    // Once the events read with this one are handled: a destroy comes right after its unmap.
    if (!std::exchange(m_putBackQueued, true))
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { putBackHidden(); });
}

void ForeignWindowEvents::destroyed(quintptr window)
{
    m_destroyed.insert(window);
    m_hidden.remove(window);
    m_ownUnmaps.remove(window);
    if (Form *form = FormOfWindow(window)) {
        QPointer<Form> taken = form;
        QTimer::singleShot(0, form, [taken] {
            if (taken)
                AnswerDestroyed(*taken);
        });
    }
}

// In the window order, bottom first, so that each band stays above the one below; then the
// keyboard goes back to the question in front, or to the form that had it. On a busy machine the
// unmaps of one "show desktop" may come in several reads, so a window put back later would land
// above those put back before it: every shown form above the lowest one put back is raised again
// in its turn, which keeps the order whatever the batches.
void ForeignWindowEvents::putBackHidden()
{
    m_putBackQueued = false;
    const QSet<quintptr> hidden = std::exchange(m_hidden, {});
    // Each form put back or kept shown above the lowest one put back, bottom first.
    QList<std::pair<Form *, bool>> order;
    bool anyBack = false;
    for (Form *form : FormsInWindowOrder()) {
        // A minimised one comes back through its new state (Form).
        const QWidget *window = WindowOf(*form);
        if (window->windowState() & Qt::WindowMinimized)
            continue;
        const bool back = hidden.contains(window->internalWinId());
        anyBack = anyBack || back;
        if (back || (anyBack && window->isVisible()))
            order.append({form, back});
    }
    if (!anyBack)
        return;
    Form *active = FormActivation::instance().active();
    for (const auto &[form, back] : std::as_const(order)) {
        if (!back) {
            form->ZOrder(0);
            continue;
        }
        PutBack(*form, false);
        // Its hide unmapped nothing: the window was unmapped already.
        m_ownUnmaps.remove(WindowOf(*form)->internalWinId());
        m_awaitingMap.insert(WindowOf(*form)->internalWinId());
    }
    StopShowingTheDesktop();
    m_keyboardAfter = active;
    HandKeyboardBack(active);
}

void ForeignWindowEvents::mapped(quintptr window)
{
    m_ownUnmaps.remove(window);
    if (!m_awaitingMap.remove(window) || !m_awaitingMap.isEmpty())
        return;
    // A window manager stacks and focuses a window it maps in its own time, which on a busy
    // machine may come after the order and keyboard given back: once the last window put back
    // is mapped, they are given again.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        for (Form *form : FormsInWindowOrder()) {
            if (!(WindowOf(*form)->windowState() & Qt::WindowMinimized))
                form->ZOrder(0);
        }
        HandKeyboardBack(m_keyboardAfter);
    });
}
