#include "platform/controls/Form.h"

#include "platform/controls/Control.h"
#include "platform/controls/FocusTracker.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/FormLifetime.h"
#include "platform/controls/FormWindow.h"
#include "platform/controls/Menu.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"
#include "platform/controls/WindowCaption.h"

#include <QEventLoop>
#include <QScopedValueRollback>
#include <QSet>
#include <QWindow>
#include <utility>

namespace {

// A title bar takes this much of a form's outer height.
constexpr double TitleBarTwips = 285;

QList<Form *> &loadedForms()
{
    static QList<Form *> forms;
    return forms;
}

// The forms on view in the order they came to the front, the front one last.
QList<Form *> &raisedForms()
{
    static QList<Form *> forms;
    return forms;
}

} // namespace

QList<Form *> Forms()
{
    return loadedForms();
}

QList<Form *> FormsInWindowOrder()
{
    QList<Form *> order;
    for (const Form::Band band : {Form::Band::Screens, Form::Band::OnTop, Form::Band::Answers}) {
        for (Form *form : std::as_const(raisedForms())) {
            if (form->band() == band && form->Visible())
                order.append(form);
        }
    }
    return order;
}

void KeepAnswersInFront()
{
    for (Form *form : FormsInWindowOrder()) {
        if (form->staysInFront()) {
            form->m_window->raise();
            raisedForms().removeOne(form);
            raisedForms().append(form);
        }
    }
}

void UnloadAllForms()
{
    // A handler that loads a form at every unload cannot keep this going for ever.
    constexpr int MaxPasses = 100;
    QSet<const Form *> refused;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        bool unloadedAny = false;
        for (Form *form : Forms()) {
            if (refused.contains(form))
                continue;
            if (form->Unload())
                unloadedAny = true;
            else
                refused.insert(form);
        }
        if (!unloadedAny)
            return;
    }
}

Form::Form(const QString &name)
    : TwipsGeometry(4800, 3600), m_name(name), m_window(new FormWindow(*this)),
      m_font([this] { m_window->setFont(m_font.toQFont()); })
{
    // Both follow every form from its creation on, focus changes of tests included.
    FocusTracker::instance();
    FormActivation::instance();
    SetWindowCaption(*m_window, m_caption);
    applyWindowFlags();
    applyGeometry();
    applyColors();
}

Form::~Form()
{
    loadedForms().removeOne(this);
    raisedForms().removeOne(this);
    FormActivation::instance().forget(*this);
    quitModal();
    delete m_window;
}

QWidget *Form::childArea()
{
    return m_window->client();
}

void Form::Load()
{
    if (m_state == State::Loaded)
        return;
    if (m_state == State::Ended)
        RaiseVbError(VbError::ObjectNotSet, m_name + QStringLiteral(" was unloaded"));
    m_state = State::Loaded;
    loadedForms().append(this);
    if (m_startUpPosition == vbStartUpScreen)
        centreOnScreen();
    applyTabOrder();
    for (ControlBase *control : m_controls)
        control->formLoadedChanged(true);
    Form_Load();
}

void Form::Show(qint16 modal)
{
    if (modal != vbModeless && modal != vbModal)
        RaiseVbError(VbError::InvalidProcedureCall, m_name + QStringLiteral(".Show"));
    Load();
    if (m_state != State::Loaded)
        return;
    if (modal == vbModal) {
        if (m_window->isVisible())
            RaiseVbError(VbError::FormAlreadyShown, m_name);
        m_window->setWindowModality(Qt::ApplicationModal);
    }
    if (isDialogKind() || m_waitsForAnswer)
        keepWithOwner();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    keepDialogsInFront();
    cameToFront();
    focusFirstControl();
    FormActivation::instance().activated(*this);
    if (modal == vbModal && m_state == State::Loaded && m_window->isVisible())
        runModal();
}

void Form::runModal()
{
    FormLifetime::NestedLoop nested;
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (m_state != State::Ended)
        m_window->setWindowModality(Qt::NonModal);
}

void Form::quitModal()
{
    if (m_modalLoop)
        m_modalLoop->quit();
    m_modalLoop = nullptr;
}

void Form::Hide()
{
    Load();
    if (m_state == State::Loaded)
        hideWindow();
}

void Form::hideWindow()
{
    const bool wasVisible = m_window->isVisible();
    m_window->hide();
    leftWindowOrder();
    quitModal();
    if (wasVisible) {
        FormActivation::instance().hidden(*this);
        emit Hidden();
    }
}

bool Form::Unload()
{
    return unloadWith(vbFormCode);
}

bool Form::unloadWith(qint16 unloadMode)
{
    if (m_state == State::Ended)
        return true;
    if (m_state == State::Loaded) {
        if (m_unloading)
            return false;
        qint16 cancel = 0;
        {
            QScopedValueRollback<bool> unloading(m_unloading, true);
            Form_QueryUnload(cancel, unloadMode);
            if (cancel == 0)
                Form_Unload(cancel);
        }
        if (cancel != 0)
            return false;
        m_state = State::Ended;
        loadedForms().removeOne(this);
        m_window->hide();
        leftWindowOrder();
        quitModal();
        FormActivation::instance().forget(*this);
        for (ControlBase *control : m_controls)
            control->formLoadedChanged(false);
        for (const QPointer<Form> &dialog : std::exchange(m_heldDialogs, {})) {
            if (dialog && dialog->IsLoaded())
                dialog->Unload();
        }
    }
    m_state = State::Ended;
    FormLifetime::bury(this);
    return true;
}

void Form::HoldDialog(Form &dialog)
{
    if (&dialog == this)
        return;
    m_heldDialogs.removeAll(nullptr);
    if (!m_heldDialogs.contains(&dialog))
        m_heldDialogs.append(&dialog);
}

void Form::silence()
{
    for (ControlBase *control : m_controls)
        control->disconnect();
}

void Form::Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode)
{
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
}

void Form::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
}

void Form::Form_KeyDown(qint16 &KeyCode, qint16 Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

void Form::Form_KeyUp(qint16 &KeyCode, qint16 Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

void Form::Form_KeyPress(qint16 &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void Form::setCaption(const QString &caption)
{
    const bool hadTitleBar = hasTitleBar();
    m_caption = caption;
    SetWindowCaption(*m_window, caption);
    if (hadTitleBar != hasTitleBar()) {
        applyWindowFlags();
        applyGeometry();
    }
}

void Form::setBackColor(OleColor color)
{
    m_backColor = color;
    applyColors();
}

void Form::applyColors()
{
    QPalette palette = m_window->client()->palette();
    palette.setColor(QPalette::Window, ToQColor(m_backColor));
    m_window->client()->setPalette(palette);
    m_window->client()->update();
}

bool Form::Enabled() const
{
    return m_window->isEnabled();
}

void Form::setEnabled(bool enabled)
{
    m_window->setEnabled(enabled);
}

bool Form::Visible() const
{
    return m_window->isVisible();
}

void Form::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

double Form::ScaleWidth() const
{
    return PixelsToTwips(m_window->width());
}

double Form::ScaleHeight() const
{
    return PixelsToTwips(qMax(0, m_window->height() - m_window->menuBarHeight()));
}

bool Form::hasTitleBar() const
{
    return m_borderStyle != vbBSNone && (m_controlBox || !m_caption.isEmpty());
}

void Form::applyGeometry()
{
    const double titleBar = hasTitleBar() ? TitleBarTwips : 0;
    m_window->move(Screen::Canvas().topLeft() +
                   QPoint(TwipsToPixels(m_left), TwipsToPixels(m_top)));
    m_window->resize(TwipsToPixels(m_width), qMax(0, TwipsToPixels(m_height - titleBar)));
    m_window->layoutClient();
}

void Form::centreOnScreen()
{
    m_left = qMax(0.0, (Screen::Width() - m_width) / 2);
    m_top = qMax(0.0, (Screen::Height() - m_height) / 2);
    applyGeometry();
}

void Form::setBorderStyle(qint16 style)
{
    if (style < vbBSNone || style > vbFixedDialog)
        RaiseVbError(VbError::InvalidPropertyValue, m_name + QStringLiteral(".BorderStyle"));
    m_borderStyle = style;
    applyWindowFlags();
    applyGeometry();
}

void Form::setControlBox(bool controlBox)
{
    m_controlBox = controlBox;
    applyWindowFlags();
    applyGeometry();
}

void Form::setAlwaysOnTop(bool onTop)
{
    m_alwaysOnTop = onTop;
    applyWindowFlags();
    if (onTop && m_window->isVisible()) {
        m_window->raise();
        cameToFront();
    }
}

void Form::setWaitsForAnswer(bool waits)
{
    m_waitsForAnswer = waits;
    applyWindowFlags();
}

// A fixed dialog with a title bar (a message, a question, a search) belongs to the screen it
// was opened over, like a message box: the desktop keeps it above that screen and out of the
// task bar.
bool Form::isDialogKind() const
{
    return m_borderStyle == vbFixedDialog && hasTitleBar();
}

// A question keeps the screens disabled until it is answered: were it covered, toolbar and
// screens would stay grey with nothing to answer, as if the program hung. So it stays above the
// error screens too, which stay above everything else.
Form::Band Form::band() const
{
    if (m_waitsForAnswer)
        return Band::Answers;
    if (m_alwaysOnTop)
        return Band::OnTop;
    return isDialogKind() ? Band::Answers : Band::Screens;
}

// With a window manager the bands are kept by the desktop as well (a click raises the window
// clicked within its band); without one, raising is all there is, so whatever came to the front
// has the forms of the bands above raised again, in the order they came to the front.
void Form::cameToFront()
{
    raisedForms().removeOne(this);
    raisedForms().append(this);
    const Band mine = band();
    for (Form *form : FormsInWindowOrder()) {
        if (form != this && form->band() > mine) {
            form->m_window->raise();
            raisedForms().removeOne(form);
            raisedForms().append(form);
        }
    }
}

void Form::leftWindowOrder()
{
    raisedForms().removeOne(this);
}

// A question or notice shown before this screen comes to the front (a screen the session start
// brings up later, or one the instrument's events bring forward) belongs to it from now on when
// the screen it was asked over has gone.
void Form::keepDialogsInFront()
{
    if (band() != Band::Screens)
        return;
    for (Form *form : loadedForms()) {
        if (form == this || !form->Visible() || !form->staysInFront())
            continue;
        QWindow *dialog = form->m_window->windowHandle();
        if (!dialog->transientParent() || !dialog->transientParent()->isVisible())
            dialog->setTransientParent(m_window->windowHandle());
    }
}

void Form::keepWithOwner()
{
    Form *owner = FormActivation::instance().active();
    if (owner == this || (owner && !owner->Visible()))
        owner = nullptr;
    for (Form *form : loadedForms()) {
        if (!owner && form != this && form->Visible())
            owner = form;
    }
    m_window->winId();
    m_window->windowHandle()->setTransientParent(owner ? owner->m_window->windowHandle() : nullptr);
}

void Form::applyWindowFlags()
{
    // A question without a title bar is a dialog of its screen all the same.
    Qt::WindowFlags flags = isDialogKind() || m_waitsForAnswer ? Qt::Dialog : Qt::Window;
    if (hasTitleBar()) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_controlBox)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (m_alwaysOnTop || staysInFront())
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == m_window->windowFlags())
        return;
    const bool visible = m_window->isVisible();
    m_window->setWindowFlags(flags);
    if (visible)
        m_window->show();
}

void Form::setMousePointer(qint16 pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbHourglass)
        m_window->setCursor(Qt::WaitCursor);
    else
        m_window->unsetCursor();
}

void Form::ZOrder(qint16 position)
{
    if (position == 0) {
        m_window->raise();
        keepDialogsInFront();
        cameToFront();
    } else if (!staysInFront()) {
        // A form that waits for an answer is never sent behind the others.
        m_window->lower();
        if (m_window->isVisible()) {
            raisedForms().removeOne(this);
            raisedForms().prepend(this);
        }
    }
}

void Form::SetFocus()
{
    if (!m_window->isVisible() || !m_window->isEnabled())
        RaiseVbError(VbError::InvalidProcedureCall, m_name + QStringLiteral(".SetFocus"));
    m_window->raise();
    cameToFront();
    m_window->activateWindow();
    FormActivation::instance().activated(*this);
}

bool Form::isActiveForm() const
{
    return FormActivation::instance().active() == this;
}

bool Form::ownsWindow(const QWindow *window) const
{
    return window && m_window->windowHandle() == window;
}

void Form::PopupMenu(Menu &menu)
{
    menu.popUp();
}

Control *Form::ActiveControl() const
{
    Control *current = FocusTracker::instance().current();
    return current && &current->Parent() == this ? current : nullptr;
}

void Form::focusFirstControl()
{
    if (m_window->focusWidget())
        return;
    for (Control *control : std::as_const(m_tabOrder)) {
        QWidget *widget = control->widget();
        if (control->canTakeFocus() && control->TabStop() && widget && widget->isEnabled() &&
            widget->isVisibleTo(m_window)) {
            widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void Form::resized()
{
    if (m_state == State::Loaded)
        Form_Resize();
}

void Form::registerControl(ControlBase *control)
{
    m_controls.append(control);
}

void Form::unregisterControl(ControlBase *control)
{
    m_controls.removeOne(control);
}

void Form::registerTabStop(Control *control)
{
    m_tabOrder.append(control);
}

void Form::unregisterTabStop(Control *control)
{
    m_tabOrder.removeOne(control);
}

qint16 Form::tabIndexOf(const Control *control) const
{
    return static_cast<qint16>(m_tabOrder.indexOf(const_cast<Control *>(control)));
}

void Form::moveInTabOrder(Control *control, qint16 index)
{
    m_tabOrder.removeOne(control);
    m_tabOrder.insert(qMin<qsizetype>(index, m_tabOrder.size()), control);
    if (m_state == State::Loaded)
        applyTabOrder();
}

void Form::applyTabOrder()
{
    QWidget *previous = nullptr;
    for (Control *control : std::as_const(m_tabOrder)) {
        QWidget *widget = control->widget();
        if (!control->canTakeFocus() || !widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

SSCommand *Form::defaultButton() const
{
    return m_defaultButton;
}

SSCommand *Form::cancelButton() const
{
    return m_cancelButton;
}

void Form::setDefaultButton(SSCommand *button, bool isDefault)
{
    if (isDefault)
        m_defaultButton = button;
    else if (m_defaultButton == button)
        m_defaultButton = nullptr;
}

void Form::setCancelButton(SSCommand *button, bool isCancel)
{
    if (isCancel)
        m_cancelButton = button;
    else if (m_cancelButton == button)
        m_cancelButton = nullptr;
}

QMenuBar *Form::menuBar()
{
    return m_window->menuBar();
}

void Form::menusChanged()
{
    bool anyVisible = false;
    for (ControlBase *control : std::as_const(m_controls)) {
        if (control->Kind() == ControlKind::Menu) {
            auto *menu = static_cast<Menu *>(control);
            anyVisible = anyVisible || (menu->isTopLevel() && menu->Visible());
        }
    }
    if (anyVisible != m_window->hasMenuBar())
        m_window->setMenuBarVisible(anyVisible);
}
