/*
 * Builds a form's top-level window from a drawn title bar and a menu bar, both optional, and a
 * client widget, stacked top to bottom, and passes window-system events on to the form.
 * layoutClient works out the three rectangles again whenever a bar is shown or hidden and on every
 * resize, and only after that is the form told the new size. Close requests, state changes and
 * keys that no control takes go to the form, which decides how to answer.
 */
#include "platform/controls/FormWindow.h"

#include "platform/controls/ControlInput.h"
#include "platform/controls/ForeignWindowEvents.h"
#include "platform/controls/Form.h"
#include "platform/controls/TitleBar.h"
#include "platform/controls/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

FormWindow::FormWindow(Form &form) : m_form(form), m_client(new QWidget(this))
{
    m_client->setAutoFillBackground(true);
    // The window itself never takes the keyboard focus; its key handlers see the keys that a
    // focused child ignores.
    setFocusPolicy(Qt::NoFocus);
}

QMenuBar *FormWindow::menuBar()
{
    // The bar is made on first use and starts hidden, so hasMenuBar stays false until
    // setMenuBarVisible(true); a non-native bar stays inside the window, where layoutClient can
    // place it.
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setFont(ScaledFont(QApplication::font()));
        m_menuBar->hide();
    }
    return m_menuBar;
}

bool FormWindow::hasMenuBar() const
{
    return m_menuBar && !m_menuBar->isHidden();
}

void FormWindow::setMenuBarVisible(bool visible)
{
    menuBar()->setVisible(visible);
    layoutClient();
}

int FormWindow::menuBarHeight() const
{
    return hasMenuBar() ? m_menuBar->sizeHint().height() : 0;
}

void FormWindow::setDrawnTitleBar(bool drawn, const QString &caption, bool closeBox)
{
    if (drawn && !m_titleBar)
        m_titleBar = new TitleBar(this);
    if (m_titleBar) {
        m_titleBar->setCaption(caption);
        m_titleBar->setCloseBox(closeBox);
        m_titleBar->setVisible(drawn);
    }
    layoutClient();
}

bool FormWindow::hasDrawnTitleBar() const
{
    return m_titleBar && !m_titleBar->isHidden();
}

int FormWindow::drawnTitleBarHeight() const
{
    return hasDrawnTitleBar() ? TwipsToPixels(Form::TitleBarTwips) : 0;
}

void FormWindow::layoutClient()
{
    const int titleBar = drawnTitleBarHeight();
    const int top = titleBar + menuBarHeight();
    if (m_titleBar)
        m_titleBar->setGeometry(0, 0, width(), titleBar);
    if (m_menuBar)
        m_menuBar->setGeometry(0, titleBar, width(), menuBarHeight());
    // Example: a 25-pixel drawn bar and a 20-pixel menu bar in a 300-pixel-high window put the
    // client at y 45 with a height of 255; qMax keeps the height at 0 when the bars are taller
    // than the window.
    m_client->setGeometry(0, top, width(), qMax(0, height() - top));
}

// Qt's window property behind Qt::WA_ShowWithoutActivating, read at every show: on X11 the window
// says that no user action asked for it (a user time of 0), so a window manager maps it without
// giving it the keyboard.
void FormWindow::showWithoutKeyboard()
{
    static const char *const WithoutActivating = "_q_showWithoutActivating";
    // winId makes the native window exist, so windowHandle is not null; the old property value is
    // put back after show, so later shows activate the window as before.
    winId();
    QWindow *window = windowHandle();
    const QVariant before = window->property(WithoutActivating);
    window->setProperty(WithoutActivating, true);
    show();
    window->setProperty(WithoutActivating, before);
}

// The form answers as it does to Esc, or refuses; only a form with a control box and no answer
// of its own is unloaded (Form_QueryUnload sees vbFormControlMenu and may cancel).
void FormWindow::closeEvent(QCloseEvent *event)
{
    if (m_form.closedFromOutside())
        event->accept();
    else
        event->ignore();
}

void FormWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_form.windowStateChanged();
}

void FormWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only hides the program asked for, not spontaneous ones from the window system, are reported
    // as its own unmap of this native window.
    if (!event->spontaneous())
        ForeignWindowEvents::instance().ownUnmap(internalWinId());
}

void FormWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutClient();
    m_form.resized();
}

bool FormWindow::ownsKeys() const
{
    // The form sees keys only while ControlInput finds no control at the focus widget.
    return !ControlInput::controlAt(QApplication::focusWidget());
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // A key the form does not consume is left unaccepted for Qt's further handling.
    if (ownsKeys() && m_form.IsLoaded() && ControlInput::formKeyPress(m_form, *event))
        return;
    event->ignore();
}

void FormWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (ownsKeys() && m_form.IsLoaded())
        ControlInput::formKeyRelease(m_form, *event);
    // Releases are always left unaccepted, whether or not the form saw them.
    event->ignore();
}
