#include "platform/controls/ClickOwner.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

bool IsPopup(const QWindow *window)
{
    return window && (window->type() == Qt::Popup || window->type() == Qt::ToolTip);
}

} // namespace

ClickOwner &ClickOwner::instance()
{
    static ClickOwner *owner = new ClickOwner;
    return *owner;
}

ClickOwner::ClickOwner() : QObject(qApp)
{
    qApp->installEventFilter(this);
}

// The window system hands a window its mouse events before any widget of it sees them: a click
// is judged there, once, whatever widget of the window lies under the mouse.
bool ClickOwner::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    if (!watched->isWindowType())
        return false;
    return drops(*static_cast<QWindow *>(watched), *event);
}

bool ClickOwner::drops(QWindow &window, const QEvent &event)
{
    const auto &mouse = static_cast<const QMouseEvent &>(event);
    if (IsPopup(&window) || IsPopup(m_clickWindow))
        return false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // The first button down begins a click; one pressed while another is held adds to it.
        if (mouse.buttons() == mouse.button()) {
            m_previousClickWindow = m_clickWindow;
            m_clickWindow = &window;
            m_clickInView = window.isVisible();
        }
        return m_clickWindow != &window || !m_clickInView;
    case QEvent::MouseButtonDblClick:
        // Comes after the press of the second click: both clicks must have gone to this window.
        return m_previousClickWindow != &window || m_clickWindow != &window || !m_clickInView;
    case QEvent::MouseButtonRelease:
        return m_clickWindow != &window || !m_clickInView;
    default:
        return mouse.buttons() != Qt::NoButton && (m_clickWindow != &window || !m_clickInView);
    }
}
