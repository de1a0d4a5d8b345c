#include "platform/controls/Form.h"

#include "platform/controls/ClickOwner.h"
#include "platform/controls/Control.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/FocusTracker.h"
#include "platform/controls/ForeignWindowEvents.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/FormLifetime.h"
#include "platform/controls/FormWindow.h"
#include "platform/controls/Menu.h"
#include "platform/controls/QuestionHold.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"
#include "platform/controls/WindowCaption.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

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

// A screen that came up while a question holds the screens disabled is the one the question now
// covers: the desktop keeps the question above it, and the answer leaves the keyboard to it. A
// form shown modally belongs to no window (keepWithOwner).
void KeepQuestionAbove(QWidget &screen, const Form &question)
{
    QWindow *window = WindowOf(question)->windowHandle();
    if (!window || !window->transientParent() ||
        WindowOf(question)->windowModality() != Qt::NonModal)
        return;
    for (const Form *form : loadedForms()) {
        if (WindowOf(*form)->windowHandle() == window->transientParent() && !form->Enabled())
            window->setTransientParent(screen.windowHandle());
    }
}

// Asked for a title bar, window managers add buttons of their own (one of them keeps its minimise
// and maximise whatever the window says), so the layer draws every title bar itself, with the
// close box of a control box and nothing else.
bool HasCloseBox(const Form &form)
{
    return form.ControlBox() && form.BorderStyle() != vbBSNone;
}

} // namespace

QList<Form *> Forms()
{
    return loadedForms();
}

QList<Form *> FormsInWindowOrder()
{
    QList<Form *> order;
    for (const Form::Band band :
         {Form::Band::Screens, Form::Band::AboveScreens, Form::Band::OnTop, Form::Band::Answers}) {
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
    // They follow every form from its creation on, focus changes and clicks of tests included.
    FocusTracker::instance();
    FormActivation::instance();
    ClickOwner::instance();
    ForeignWindowEvents::instance();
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
    if (FormActivation::questionHolding(*this))
        QuestionHold::keep(*this);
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
        m_window->setWindowModality(Qt::WindowModal);
    }
    if (isDialogKind() || m_waitsForAnswer || modal == vbModal)
        keepWithOwner(modal == vbModal);
    QuestionHold::asked(*this, FormActivation::asksOverHeldScreens(*this));
    Form *holder = FormActivation::questionHolding(*this);
    if (holder)
        QuestionHold::keep(*this);
    // A form always on top comes up beneath a question that waits for its answer, which keeps
    // the keys: an Enter meant for the question would otherwise press a button of the form. A
    // window manager would give the keyboard to the window it maps: this one asks it not to.
    const bool beneathAnswer =
        band() == Band::OnTop && modal != vbModal && FormActivation::frontAnswer();
    m_shownBeneathAnswer = beneathAnswer;
    if (beneathAnswer)
        m_window->showWithoutKeyboard();
    else
        m_window->show();
    m_window->raise();
    // Once on view: a question shown now holds what it was asked over.
    if (!holder)
        QuestionHold::release();
    const bool takesKeyboard = m_takesKeyboard && !holder && !beneathAnswer;
    if (takesKeyboard)
        m_window->activateWindow();
    keepDialogsInFront();
    if (holder && band() == Band::Screens)
        KeepQuestionAbove(*m_window, *holder);
    cameToFront();
    focusFirstControl();
    if (takesKeyboard)
        FormActivation::instance().activated(*this);
    if (modal == vbModal && m_state == State::Loaded && m_window->isVisible())
        runModal();
}

// Modal to the window it was shown over and, by disabling them, to every other form but those
// always on top: the error screens keep their buttons while a notice waits for its OK.
void Form::runModal()
{
    FormLifetime::NestedLoop nested;
    QList<QPointer<Form>> held;
    for (Form *form : loadedForms()) {
        if (form != this && form->band() != Band::OnTop && form->Enabled()) {
            form->setEnabled(false);
            held.append(form);
        }
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (m_state != State::Ended)
        m_window->setWindowModality(Qt::NonModal);
    // A question that came up meanwhile keeps them until it is answered.
    const QList<Form *> order = FormsInWindowOrder();
    const bool questionUp = std::any_of(order.cbegin(), order.cend(), [this](const Form *form) {
        return form != this && form->staysInFront() && form->Enabled();
    });
    for (const QPointer<Form> &form : std::as_const(held)) {
        if (form && form->IsLoaded() && !questionUp)
            form->setEnabled(true);
    }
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
    const bool hadKeyboard = holdsKeyboard();
    m_shownBeneathAnswer = false;
    m_window->hide();
    leftWindowOrder();
    QuestionHold::release();
    handKeyboardOn(hadKeyboard, wasVisible);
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
        const bool wasVisible = m_window->isVisible();
        const bool hadKeyboard = holdsKeyboard();
        m_shownBeneathAnswer = false;
        m_window->hide();
        leftWindowOrder();
        QuestionHold::release();
        handKeyboardOn(hadKeyboard, wasVisible);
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

// Answered as Esc is, where the form names its answer; the answer's handler does the rest (a
// question unloads itself). A button that cannot be pressed now (its form disabled while a
// question of its own is up) leaves the form as it is.
bool Form::closedFromOutside()
{
    if (m_state != State::Loaded)
        return true;
    if (m_closeAnswer) {
        if (m_closeAnswer->isUsable())
            m_closeAnswer->pressByOperator();
        return false;
    }
    return HasCloseBox(*this) && unloadWith(vbFormControlMenu);
}

void Form::setCloseAnswer(SSCommand *button)
{
    m_closeAnswer = button;
}

SSCommand *Form::closeAnswer() const
{
    return m_closeAnswer;
}

// A window manager minimised the window (a key or menu of its own, a pager) or made it larger:
// a form keeps its place and size, and a question hidden with its screen would leave every
// screen grey with nothing to answer. Undone once the window system has told what it changed.
void Form::windowStateChanged()
{
    constexpr Qt::WindowStates Foreign =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (m_state == State::Loaded && (m_window->windowState() & Foreign))
        QMetaObject::invokeMethod(
            m_window, [this] { restoreWindowState(); }, Qt::QueuedConnection);
}

void Form::restoreWindowState()
{
    if (m_state != State::Loaded || !m_window->isVisible() ||
        m_window->windowState() == Qt::WindowNoState)
        return;
    m_window->setWindowState(Qt::WindowNoState);
    applyGeometry();
    m_window->raise();
    cameToFront();
    // The keyboard goes back to the window restored, or to the question in front of it.
    Form *answer = FormActivation::frontAnswer();
    Form *keyboard = answer ? answer : this;
    if (keyboard->Enabled() && keyboard->m_takesKeyboard)
        keyboard->m_window->activateWindow();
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
    m_caption = caption;
    SetWindowCaption(*m_window, caption);
    applyWindowFlags();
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
    if (enabled && FormActivation::questionHolding(*this)) {
        QuestionHold::keep(*this);
        return;
    }
    QuestionHold::forget(*this);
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
    return PixelsToTwips(
        qMax(0, m_window->height() - m_window->drawnTitleBarHeight() - m_window->menuBarHeight()));
}

bool Form::hasTitleBar() const
{
    return m_borderStyle != vbBSNone && (m_controlBox || !m_caption.isEmpty());
}

// A fixed size also tells a window manager that the window is neither resized nor maximised.
void Form::applyGeometry()
{
    m_window->move(Screen::Canvas().topLeft() +
                   QPoint(TwipsToPixels(m_left), TwipsToPixels(m_top)));
    m_window->setFixedSize(TwipsToPixels(m_width), TwipsToPixels(m_height));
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
    // Owned by no window (see keepWithOwner), whatever it was shown over before.
    if (onTop && m_window->windowHandle())
        m_window->windowHandle()->setTransientParent(nullptr);
    if (onTop && m_window->isVisible()) {
        m_window->raise();
        cameToFront();
    }
    // Shown as a question first, it held what was shown meanwhile; always on top it holds nothing.
    if (onTop)
        QuestionHold::release();
}

void Form::setWaitsForAnswer(bool waits)
{
    m_waitsForAnswer = waits;
    applyWindowFlags();
}

void Form::setTakesKeyboard(bool takes)
{
    m_takesKeyboard = takes;
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, !takes);
}

void Form::setStaysAboveScreens(bool stays)
{
    m_staysAboveScreens = stays;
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
    if (isDialogKind())
        return Band::Answers;
    return m_staysAboveScreens ? Band::AboveScreens : Band::Screens;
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

// A form that holds the screens belongs to the screen it covers, the front one: any window manager
// keeps an owned window above its owner, so a click on the disabled screen cannot bring the screen
// over it. An error screen, always on top, belongs to no window: owned by a question, it would be
// kept below it; owned by the screen a notice covers, a notice shown modally would block it. A
// form shown modally belongs to the program as a whole (the desktop keeps it above all its
// windows): a window manager raises the owner of a modal window in its place, and a screen
// stays below the error screens, so the modal form would stay below them too.
void Form::keepWithOwner(bool modal)
{
    Form *owner = nullptr;
    for (Form *form : FormsInWindowOrder()) {
        if (form != this && form->band() == Band::Screens && band() != Band::OnTop && !modal)
            owner = form;
    }
    m_window->winId();
    m_window->windowHandle()->setTransientParent(owner ? owner->m_window->windowHandle() : nullptr);
}

bool Form::holdsKeyboard() const
{
    return m_window->isVisible() &&
           (isActiveForm() || QGuiApplication::focusWindow() == m_window->windowHandle());
}

// Without a window manager nobody hands the keyboard on when the window that has it closes: the
// keys would go to whatever window lies under the mouse. The question in front takes it; a
// question answered leaves it to the window it was shown over, which its answer enables again.
// While a question waits, the window leaving hands it the keys even when nothing said it had them:
// a click on it just before may have had the window system give it the keyboard, which would
// fall to the desktop as it leaves, away from the question.
void Form::handKeyboardOn(bool hadKeyboard, bool wasVisible)
{
    if (!hadKeyboard && !(wasVisible && FormActivation::frontAnswer()))
        return;
    Form *next = nullptr;
    for (Form *form : FormsInWindowOrder()) {
        if (form != this && form->staysInFront() && form->Enabled() && form->m_takesKeyboard)
            next = form;
    }
    const QWindow *owner = staysInFront() ? m_window->windowHandle()->transientParent() : nullptr;
    for (Form *form : loadedForms()) {
        if (!next && owner && form != this && form->Visible() && form->ownsWindow(owner))
            next = form;
    }
    if (next)
        next->m_window->activateWindow();
}

void Form::applyWindowFlags()
{
    // A question without a title bar is a dialog of its screen all the same; a window kept above
    // the screens is a dialog of the program, which a window manager keeps above its windows.
    Qt::WindowFlags flags =
        (isDialogKind() || m_waitsForAnswer || m_staysAboveScreens ? Qt::Dialog : Qt::Window) |
        Qt::FramelessWindowHint;
    m_window->setDrawnTitleBar(hasTitleBar(), m_caption, HasCloseBox(*this));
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
    if (!m_takesKeyboard)
        return;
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
