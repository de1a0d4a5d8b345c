/*
 * Runs a randomised walk through the program's forms, where each Step picks one operator-like
 * action and carries it out. Choose looks at the open pop-up, the modal dialog, registered
 * occasional actions and the reachable forms, then hands off to OnForm, OnMessage, OnPopup or
 * OnOpenList. Each of these returns an Action made of a description and a lambda that runs later.
 * Do appends the description to a bounded trail, runs the lambda and, once the outermost action
 * has returned, calls DrainEvents and runs the check; a non-empty message from the check becomes
 * the failure, with the trail attached. An action can block in a modal dialog, so Do arms a
 * one-shot timer whose Rescue calls Step again from inside that wait. The lambdas hold QPointer so
 * that widgets destroyed in between are skipped.
 */
#include "ScreenWalker.h"

#include "controls/ControlsTestHelpers.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Menu.h"
#include "platform/controls/TextBox.h"
#include "support/XWindowStack.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace ControlsTest;

namespace {

// Number of step descriptions kept for the failure report; Do drops the oldest once there are more
// than 40.
constexpr qsizetype TrailLength = 40;
// How soon a modal dialog that an action opened is worked from inside the action.
constexpr int RescueMilliseconds = 1;
// Actions inside one action (its modal dialogs) before the walk gives up on leaving them.
constexpr qint32 MostStepsInsideAction = 400;
// The share of the actions the desktop takes on a display of its own.
constexpr double DesktopShare = 0.3;

// Form names that count as main screens: IsMainScreen and DisabledScreens read this set, and
// Choose gives any form whose name is not here the higher weight of a dialog.
const QSet<QString> MainScreens = {
    QStringLiteral("frmStartup"),
    QStringLiteral("frmToolBar"),
    QStringLiteral("frmHome"),
    QStringLiteral("frmWorklistEntry"),
    QStringLiteral("frmWorklistDisplay"),
    QStringLiteral("frmKits"),
    QStringLiteral("frmLIS"),
    QStringLiteral("frmReviewResults"),
    QStringLiteral("frmControlEntry"),
    QStringLiteral("frmQCLog"),
    QStringLiteral("frmAdjustmentLog"),
    QStringLiteral("frmConfiguration"),
    QStringLiteral("frmReagents"),
    QStringLiteral("frmTemperature"),
    QStringLiteral("frmEventLog"),
    QStringLiteral("frmDiagnostics"),
    QStringLiteral("frmDummy"),
    QStringLiteral("frmLevel1Error"),
    QStringLiteral("frmLevel2Error"),
};

// Key for counting how often a control was chosen (m_chosen): form name, a dot, control name, and
// "(index)" only for array members with an index of 0 or more, e.g. frmToolBar.SScmdToolBar(3).
QString KeyOf(const ControlBase &control)
{
    QString key = control.Parent().Name() + QLatin1Char('.') + control.Name();
    if (control.Index() >= 0)
        key += QStringLiteral("(%1)").arg(control.Index());
    return key;
}

// Base weight of a control kind in PickControl; OnForm drops any control whose weight is 0 or
// less, so kinds that fall to the default are never clicked. A command button weighs 60 times a
// frame.
double KindWeight(ControlKind kind)
{
    switch (kind) {
    case ControlKind::SSCommand:
        return 6;
    case ControlKind::ComboBox:
    case ControlKind::ListView:
        return 4;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ListBox:
    case ControlKind::SSTab:
    case ControlKind::KrovelCalendar:
    case ControlKind::KrovelTime:
        return 3;
    case ControlKind::FileListBox:
        return 2;
    case ControlKind::SSPanel:
    case ControlKind::Image:
    case ControlKind::TextBox:
        return 1;
    case ControlKind::Label:
        return 0.5;
    case ControlKind::Frame:
    case ControlKind::Shape:
        return 0.1;
    default:
        return 0;
    }
}

// What leaves the test's own folders or ends the program.
bool KeptAway(const ControlBase &control)
{
    // Drive and directory lists are kept away whatever their name or form.
    const ControlKind kind = control.Kind();
    if (kind == ControlKind::DriveListBox || kind == ControlKind::DirListBox)
        return true;
    const QString name = control.Name();
    if (name == QLatin1String("mnuEjectUSB") || name == QLatin1String("SScmdEjectUSB"))
        return true;
    // Only the startup form's main button at the shut-down index is kept away; the other members
    // of that array can still be clicked.
    return control.Parent().Name() == QLatin1String("frmStartup") &&
           name == QLatin1String("SScmdMain") && control.Index() == frmStartup::ShutDownProgram;
}

// The dialogs that ask for what the operator knows, and the button that gives it.
struct SecretDialog
{
    // Form name that must match Form::Name() exactly.
    const char *form;
    // Name of the button that confirms the dialog.
    const char *confirm;
    // Index the confirm button must have; -1 matches a control whose Index() is -1.
    qint16 index;
};

// Table that AnswerSecret searches by form name.
const SecretDialog SecretDialogs[] = {
    {"frmLogin", "SScmdAction", 0},
    {"frmConfiguration", "SScmdPasswordOK", -1},
    {"frmPassword", "SScmdOK", -1},
};

// The control takes input now: on view, enabled along its window, in a window that takes input.
bool Reachable(const Control &control)
{
    // Controls with a null widget or zero width or height are not reachable, so every click point
    // lies on a real area.
    const QWidget *widget = WidgetOf(control);
    return widget && widget->isVisible() && widget->isEnabled() && widget->width() > 0 &&
           widget->height() > 0 && !KeptAway(control);
}

bool Reachable(const Menu &menu)
{
    // Items that open a submenu are excluded, since triggering one does not reach a leaf action.
    const QAction *action = ActionOf(menu);
    if (!action || !action->isVisible() || !action->isEnabled() || action->menu() || KeptAway(menu))
        return false;
    // An item of a menu that is hidden (the help menu the right click pops up) is not on view.
    for (const QObject *object : action->associatedObjects()) {
        const auto *container = qobject_cast<const QMenu *>(object);
        if (!container || !container->menuAction()->isVisible() ||
            !container->menuAction()->isEnabled())
            return false;
    }
    // An action attached to nothing is not shown anywhere and counts as unreachable.
    return !action->associatedObjects().isEmpty();
}

// The forms an action may reach now: the modal dialog's while one is up, else every form on view
// whose window takes input.
QList<Form *> ReachableForms()
{
    // While a modal widget is up, only the form whose window is that exact widget passes the
    // filter below.
    const QWidget *modal = QApplication::activeModalWidget();
    QList<Form *> forms;
    for (Form *form : Forms()) {
        const QWidget *window = WindowOf(*form);
        if (!window || !window->isVisible() || !window->isEnabled())
            continue;
        // Top-level windows are compared by pointer; a form embedded inside the modal window does
        // not match.
        if (modal && window != modal)
            continue;
        forms.append(form);
    }
    return forms;
}

// The main screens on view that a dialog holds disabled.
QList<Form *> DisabledScreens()
{
    QList<Form *> forms;
    for (Form *form : Forms()) {
        const QWidget *window = WindowOf(*form);
        // Visible but disabled main screens are the targets of ClickDisabled.
        if (window && window->isVisible() && !window->isEnabled() && IsMainScreen(form->Name()))
            forms.append(form);
    }
    return forms;
}

// As the operator's click on a window brings it in front and gives it the keyboard.
void Activate(QWidget *widget)
{
    // Does nothing for a null widget or an already active window, so no extra DrainEvents runs in
    // that case.
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window || QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    DrainEvents();
}

// Returns the widget itself when it is an item view, else the first visible descendant view, else
// null.
QAbstractItemView *ItemViewOf(QWidget *widget)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        return view;
    for (QAbstractItemView *view : widget->findChildren<QAbstractItemView *>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

// The first column of the row that shows on view (hidden columns have no width).
QRect RowRect(QAbstractItemView &view, int row)
{
    // Each column is scrolled into view before visualRect is read, so the rectangle lies inside
    // the viewport. An empty rect is returned when no column has a size, and the caller then
    // clicks the viewport centre.
    const QAbstractItemModel *model = view.model();
    for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
        const QModelIndex index = model->index(row, column, view.rootIndex());
        view.scrollTo(index);
        const QRect rect = view.visualRect(index);
        if (rect.width() > 0 && rect.height() > 0)
            return rect;
    }
    return {};
}

// Plain texts that TextFor picks from 15% of the time; Type also mixes them in between odd
// characters.
const std::array<QString, 31> ValidTexts = {
    QStringLiteral("1"),          QStringLiteral("2"),          QStringLiteral("3"),
    QStringLiteral("4"),          QStringLiteral("5"),          QStringLiteral("7"),
    QStringLiteral("9"),          QStringLiteral("11"),         QStringLiteral("12"),
    QStringLiteral("15"),         QStringLiteral("20"),         QStringLiteral("0"),
    QStringLiteral("99"),         QStringLiteral("1.5"),        QStringLiteral("0.25"),
    QStringLiteral("-1"),         QStringLiteral("AB12"),       QStringLiteral("P1"),
    QStringLiteral("Smith"),      QStringLiteral("Ann"),        QStringLiteral("M"),
    QStringLiteral("F"),          QStringLiteral("A"),          QStringLiteral("LOT1"),
    QStringLiteral("1234"),       QStringLiteral("01/15/1980"), QStringLiteral("12/31/2024"),
    QStringLiteral("2024/01/15"), QStringLiteral("15.01.1980"), QStringLiteral("10:30"),
    QStringLiteral("TH2411"),
};

// What boxes refuse, or what a file, a record or a list may choke on.
const std::array<QString, 22> OddTexts = {
    QStringLiteral("#"),      QStringLiteral("\u00a7"), QStringLiteral("\u00e9"),
    QStringLiteral("\u20ac"), QStringLiteral("\u00df"), QStringLiteral(","),
    QStringLiteral(";"),      QStringLiteral("\""),     QStringLiteral("'"),
    QStringLiteral("<"),      QStringLiteral(">"),      QStringLiteral("|"),
    QStringLiteral("\\"),     QStringLiteral("/"),      QStringLiteral("*"),
    QStringLiteral("?"),      QStringLiteral("%"),      QStringLiteral("&"),
    QStringLiteral("\u0416"), QStringLiteral("\u4e2d"), QStringLiteral(".."),
    QStringLiteral(" "),
};

// One key the walk may press, with its modifiers, its name for the trail and its relative weight.
struct KeyChoice
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
    int weight;
};

// Weights total 90, so Tab is pressed about 22% of the time. Keys[0] is also PressKey's fallback
// near kept-away widgets, which only works while it is Tab.
const KeyChoice Keys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab", 20},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", 10},
    {Qt::Key_Return, Qt::NoModifier, "Enter", 15},
    {Qt::Key_Escape, Qt::NoModifier, "Escape", 12},
    {Qt::Key_F1, Qt::NoModifier, "F1", 5},
    {Qt::Key_Up, Qt::NoModifier, "Up", 5},
    {Qt::Key_Down, Qt::NoModifier, "Down", 5},
    {Qt::Key_Left, Qt::NoModifier, "Left", 5},
    {Qt::Key_Right, Qt::NoModifier, "Right", 5},
    {Qt::Key_PageUp, Qt::NoModifier, "Page Up", 4},
    {Qt::Key_PageDown, Qt::NoModifier, "Page Down", 4},
};

// Types the text key by key; a character without a key of its own comes as a keyboard layout
// gives it, a key event with its text.
void TypeKeys(QWidget *widget, const QString &text)
{
    // A key can close or destroy the widget partway through the text, so the QPointer is checked
    // before each character.
    QPointer<QWidget> target = widget;
    for (const QChar c : text) {
        if (!target)
            return;
        // Printable ASCII from 0x21 to 0x7e goes through keyClick by character, a space through
        // Key_Space, and anything else (such as é or a control character) as Key_unknown carrying
        // the text.
        if (c.unicode() > 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(target, c.toLatin1());
        else if (c == QLatin1Char(' '))
            QTest::keyClick(target, Qt::Key_Space);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

bool IsMainScreen(const QString &sFormName)
{
    // Exact, case-sensitive match against MainScreens.
    return MainScreens.contains(sFormName);
}

bool KeptAwayWidget(const QWidget *widget)
{
    // Searches every control of every form; it is true only when the widget is itself a kept-away
    // control's widget, not a child of one.
    for (const Form *form : Forms()) {
        for (const ControlBase *base : form->Controls()) {
            const auto *control = qobject_cast<const Control *>(base);
            if (control && WidgetOf(*control) == widget && KeptAway(*control))
                return true;
        }
    }
    return false;
}

// m_onDisplay decides once whether desktop actions can ever be chosen; nSessionEnds caps how many
// log-off style actions the walk picks.
ScreenWalker::ScreenWalker(quint64 nSeed, WalkSecrets secrets, qint32 nSessionEnds)
    : m_random(nSeed), m_secrets(std::move(secrets)), m_sessionEndsLeft(nSessionEnds),
      m_onDisplay(XWindowStack::Available())
{}

// Choose tests these in the order they were added; the first whose possible() holds and whose
// chance draw succeeds takes the whole step.
void ScreenWalker::AddOccasional(const QString &sText, double chance,
                                 std::function<bool()> possible, std::function<void()> run)
{
    m_occasional.append({sText, chance, std::move(possible), std::move(run)});
}

// Draws a value from 0 to nBound - 1 by modulo; a bound of 0 or less gives 0 without drawing.
qint64 ScreenWalker::Below(qint64 nBound)
{
    return nBound <= 0 ? 0 : static_cast<qint64>(m_random() % static_cast<quint64>(nBound));
}

bool ScreenWalker::Chance(double probability)
{
    // A probability of 0 never succeeds, and 1 always does.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

void ScreenWalker::Step()
{
    // The action is fully chosen before Do runs it, so the trail records what was meant even if
    // running it blocks.
    const Action action = Choose();
    Do(action.text, action.run);
}

void ScreenWalker::Do(const QString &sText, const std::function<void()> &action)
{
    // m_steps counts every step, nested ones included; m_stepsInsideAction counts only the steps
    // taken while another action is still running.
    ++m_steps;
    if (m_depth > 0)
        ++m_stepsInsideAction;
    // A trail entry reads like "12 (inside) click on frmHome.SScmdOK".
    m_trail.append(QStringLiteral("%1%2 %3").arg(m_steps).arg(
        m_depth > 0 ? QStringLiteral(" (inside)") : QString(), sText));
    if (m_trail.size() > TrailLength)
        m_trail.removeFirst();
    // Depth is raised before the timer is armed and the action runs, so a Rescue fired from inside
    // a blocking dialog sees depth above 0.
    ++m_depth;
    ArmRescue();
    if (action)
        action();
    // A nested step returns here, so the check never runs while an outer action waits inside a
    // modal loop.
    --m_depth;
    if (m_depth > 0)
        return;
    // Only the outermost action resets the nested-step budget and runs the check.
    m_stepsInsideAction = 0;
    DrainEvents();
    // The check runs only until the first failure; an empty string from it means nothing is wrong,
    // because Fail ignores empty text.
    if (m_failure.isEmpty() && m_check)
        Fail(m_check());
}

void ScreenWalker::Fail(const QString &sWhat)
{
    // Only the first failure is kept, along with the trail as it was at that moment.
    if (sWhat.isEmpty() || !m_failure.isEmpty())
        return;
    m_failure = QStringLiteral("after step %1: %2\nthe last steps:\n%3")
                    .arg(m_steps)
                    .arg(sWhat, m_trail.join(QLatin1Char('\n')));
}

void ScreenWalker::ArmRescue()
{
    // The flag keeps a single pending timer, however deeply Do nests.
    if (m_rescueArmed)
        return;
    m_rescueArmed = true;
    // The single-shot timer fires from whatever event loop is running, including a modal dialog's
    // nested loop, which is how the walk acts inside a blocking action. Using this as the context
    // drops the call if the walker is destroyed first.
    QTimer::singleShot(RescueMilliseconds, this, [this] { Rescue(); });
}

// An action waits in a modal dialog or a pop-up menu: the next action answers it from inside.
// Waits that end by themselves (a pause, the backup) are left to end.
void ScreenWalker::Rescue()
{
    // Cleared first so that ArmRescue below can schedule the next poll.
    m_rescueArmed = false;
    // With no action running, the timer is not re-armed; the next Do arms it again.
    if (m_depth == 0)
        return;
    // Re-armed before looking, so polling continues through waits with no dialog or menu, such as
    // a pause.
    ArmRescue();
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal && !QApplication::activePopupWidget())
        return;
    // Step nests another Do and raises the depth, so the inner action can in turn be rescued.
    if (m_stepsInsideAction < MostStepsInsideAction) {
        Step();
        return;
    }
    // After a failure, no further rescue steps are taken, but polling continues.
    if (!m_failure.isEmpty())
        return;
    Fail(QStringLiteral("no action left the modal %1")
             .arg(modal ? modal->windowTitle() + QLatin1Char(' ') +
                              QString::fromLatin1(modal->metaObject()->className())
                        : QStringLiteral("pop-up menu")));
    // A form-backed modal is closed through Form::Unload; otherwise the pop-up, and failing that
    // the modal widget, is closed directly.
    for (Form *form : Forms()) {
        if (modal && WindowOf(*form) == modal) {
            form->Unload();
            return;
        }
    }
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    else if (modal)
        modal->close();
}

ScreenWalker::Action ScreenWalker::Choose()
{
    // An open pop-up takes all input, so it is answered before anything else. A pop-up whose
    // parent is a QComboBox is treated as that combo's open list.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        if (auto *menu = qobject_cast<QMenu *>(popup))
            return OnPopup(*menu);
        if (auto *combo = qobject_cast<QComboBox *>(popup->parentWidget()))
            return OnOpenList(*combo);
        return PressKey(popup);
    }
    // Occasional actions go ahead of desktop and form actions, each with its own chance on every
    // step.
    for (const Occasional &occasional : std::as_const(m_occasional)) {
        if (occasional.possible() && Chance(occasional.chance)) {
            ++m_occasionalSteps;
            return {occasional.text, occasional.run};
        }
    }
    // About 30% of the steps that reach this point go to the desktop, when there is a display.
    if (m_onDisplay && Chance(DesktopShare)) {
        ++m_desktopSteps;
        return OnDesktop();
    }
    // Now and then the operator clicks the grey screen behind a dialog, as if the program hung.
    const QList<Form *> disabled = DisabledScreens();
    // The disabled screen is picked uniformly, in about 8% of the steps that reach here.
    if (!disabled.isEmpty() && Chance(0.08))
        return ClickDisabled(*disabled.at(Below(disabled.size())));
    const QList<Form *> forms = ReachableForms();
    // With no reachable form, a key goes to the modal widget or the active window; PressKey
    // accepts null.
    if (forms.isEmpty()) {
        QWidget *modal = QApplication::activeModalWidget();
        return PressKey(modal ? modal : QApplication::activeWindow());
    }
    // A dialog in front draws the operator's eye; the error screens least.
    std::vector<double> weights;
    for (const Form *form : forms) {
        const QString name = form->Name();
        if (!MainScreens.contains(name))
            weights.push_back(6);
        else if (name == QLatin1String("frmLevel1Error") || name == QLatin1String("frmLevel2Error"))
            weights.push_back(0.5);
        else
            weights.push_back(2);
    }
    std::discrete_distribution<qsizetype> pick(weights.begin(), weights.end());
    return OnForm(*forms.at(pick(m_random)));
}

// A click on a screen that a dialog holds disabled: the window is activated as the window system
// does with the window clicked (a window manager raises it too), and the click goes to what lies
// under the mouse there.
ScreenWalker::Action ScreenWalker::ClickDisabled(Form &form)
{
    // The click point is drawn now, when the action is chosen; qMax keeps the bound at least 1, so
    // a zero-size window gives 0.
    QPointer<QWidget> window = WindowOf(form);
    const QPoint at(static_cast<int>(Below(qMax(1, window->width()))),
                    static_cast<int>(Below(qMax(1, window->height()))));
    return {QStringLiteral("click on the disabled %1 at %2,%3")
                .arg(form.Name())
                .arg(at.x())
                .arg(at.y()),
            [window, at] {
                if (!window)
                    return;
                window->activateWindow();
                DrainEvents();
                // The window is checked again after DrainEvents. The point is in window
                // coordinates, so it is mapped into the child that lies under it, and the window
                // itself takes the click when no child is there.
                QWidget *target = window ? window->childAt(at) : nullptr;
                if (!target)
                    target = window;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                  target->mapFrom(window, at));
                DrainEvents();
            }};
}

ScreenWalker::Action ScreenWalker::OnForm(Form &form)
{
    // Message boxes get their own choices of button, time-out or key.
    if (qobject_cast<frmMessage *>(&form))
        return OnMessage(form);
    QList<Control *> controls;
    QList<Control *> boxes;
    bool bMenus = false;
    // Menus only set a flag for whether a menu choice is possible. Controls must be reachable,
    // have a positive kind weight, and not end the session once that budget is used up.
    for (ControlBase *base : form.Controls()) {
        if (auto *menu = qobject_cast<Menu *>(base)) {
            bMenus =
                bMenus || (Reachable(*menu) && !(EndsSession(*menu) && m_sessionEndsLeft <= 0));
            continue;
        }
        auto *control = qobject_cast<Control *>(base);
        if (!control || !Reachable(*control) || KindWeight(control->Kind()) <= 0)
            continue;
        if (EndsSession(*control) && m_sessionEndsLeft <= 0)
            continue;
        controls.append(control);
        if (control->Kind() == ControlKind::TextBox)
            boxes.append(control);
    }
    // In 40% of visits the form is tried as a secret dialog; for other forms this falls through.
    if (Chance(0.4)) {
        if (std::optional<Action> answer = AnswerSecret(form, controls))
            return *answer;
    }
    // Filling in a form needs at least two text boxes.
    if (boxes.size() > 1 && Chance(0.1))
        return FillIn(form, boxes);
    // A single draw is split into bands: menus below 0.12, typing below 0.34, a key below 0.50, a
    // right click below 0.53, and a click otherwise. A band that is unavailable passes to the
    // next; e.g. 0.10 with no menus types if there are boxes, else presses a key.
    const double choice = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    if (bMenus && choice < 0.12)
        return ChooseMenuItem(form);
    if (!boxes.isEmpty() && choice < 0.34)
        return Type(*PickControl(boxes));
    // The key goes to the focused widget when it lies in this form's window, else to the window
    // itself.
    if (controls.isEmpty() || choice < 0.50)
        return PressKey(QApplication::focusWidget() &&
                                QApplication::focusWidget()->window() == WindowOf(form)
                            ? QApplication::focusWidget()
                            : WindowOf(form));
    Control *control = PickControl(controls);
    if (choice < 0.53)
        return RightClick(*control);
    return Click(*control);
}

// A question is answered by one of its buttons, left to its time-out, or met with a key.
ScreenWalker::Action ScreenWalker::OnMessage(Form &form)
{
    // OnForm calls this only for forms that qobject_cast to frmMessage.
    auto &box = static_cast<frmMessage &>(form);
    QList<SSCommand *> buttons;
    for (SSCommand &button : box.SScmdAction) {
        if (Reachable(button))
            buttons.append(&button);
    }
    const double choice = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    // 70% a reachable button, then 15% a time-out if the timer is enabled with a positive
    // interval; everything else presses a key.
    if (!buttons.isEmpty() && choice < 0.7)
        return Click(*buttons.at(Below(buttons.size())));
    if (choice < 0.85 && box.tmrMessage.Enabled() && box.tmrMessage.Interval() > 0) {
        QPointer<frmMessage> shown = &box;
        return {QStringLiteral("frmMessage left to time out"), [shown] {
                    // The timer's Elapsed signal is emitted at once instead of waiting out the
                    // interval.
                    if (shown)
                        emit shown->tmrMessage.Elapsed();
                    DrainEvents();
                }};
    }
    return PressKey(WindowOf(form));
}

// A drop-down list open on view (opened by a key, or by a click of the desktop's): the operator
// chooses from it or leaves it with Escape.
ScreenWalker::Action ScreenWalker::OnOpenList(QComboBox &combo)
{
    // 30% leaves the list with Escape.
    const bool bEscape = Chance(0.3);
    QPointer<QComboBox> open = &combo;
    return {QStringLiteral("%1 in the open drop-down list %2")
                .arg(bEscape ? QStringLiteral("Escape") : QStringLiteral("an item chosen"),
                     combo.objectName()),
            [this, open, bEscape] {
                if (open)
                    ChooseFromOpenList(*open, bEscape);
            }};
}

// Chooses an item of the drop-down list on view, or leaves it with Escape; the list is closed
// afterwards whatever its key did, so that no list stays open under the actions that follow.
void ScreenWalker::ChooseFromOpenList(QComboBox &combo, bool bEscape)
{
    QPointer<QComboBox> open = &combo;
    // The view can vanish while events are processed, so both it and the combo are held through
    // QPointer.
    QPointer<QAbstractItemView> view = combo.view();
    if (!view || !view->isVisible())
        return;
    const int count = combo.count();
    // An empty list is always left with Escape.
    if (bEscape || count == 0) {
        QTest::keyClick(view, Qt::Key_Escape);
    } else {
        // The row is made current in the view and committed with Return, as a keyboard choice
        // would be.
        view->setCurrentIndex(combo.model()->index(static_cast<int>(Below(count)), 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
    DrainEvents();
    // A list still open after its key is hidden, so later actions do not land on it.
    if (open && open->view() && open->view()->isVisible()) {
        open->hidePopup();
        DrainEvents();
    }
}

// Visible, enabled, non-separator items are candidates; with none, or half of the time, a key is
// pressed on the menu instead.
ScreenWalker::Action ScreenWalker::OnPopup(QMenu &menu)
{
    QList<QAction *> items;
    for (QAction *action : menu.actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            items.append(action);
    }
    if (items.isEmpty() || Chance(0.5))
        return PressKey(&menu);
    QAction *item = items.at(Below(items.size()));
    QPointer<QMenu> shown = &menu;
    return {QStringLiteral("menu item \"%1\"").arg(item->text()), [shown, item] {
                if (!shown)
                    return;
                // The click goes to the centre of the item's geometry within the menu.
                QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier,
                                  shown->actionGeometry(item).center());
                DrainEvents();
            }};
}

// Weight is the kind weight divided by 1 + 0.25 times the number of earlier picks; a button picked
// 4 times weighs 6/2 = 3. Session-ending controls weigh a fixed 0.2, and picking one uses up one
// from the budget. Callers pass a non-empty list.
Control *ScreenWalker::PickControl(const QList<Control *> &controls)
{
    std::vector<double> weights;
    for (const Control *control : controls) {
        if (EndsSession(*control))
            weights.push_back(0.2);
        else
            weights.push_back(KindWeight(control->Kind()) /
                              (1 + 0.25 * m_chosen.value(KeyOf(*control))));
    }
    std::discrete_distribution<qsizetype> pick(weights.begin(), weights.end());
    Control *control = controls.at(pick(m_random));
    ++m_chosen[KeyOf(*control)];
    if (EndsSession(*control))
        --m_sessionEndsLeft;
    return control;
}

// Only controls on the toolbar form count: the toolbar button at the log-off index, and the named
// menu items.
bool ScreenWalker::EndsSession(const ControlBase &control) const
{
    if (control.Parent().Name() != QLatin1String("frmToolBar"))
        return false;
    const QString name = control.Name();
    return (name == QLatin1String("SScmdToolBar") && control.Index() == frmToolBar::LogOffButton) ||
           name == QLatin1String("mnuLogOff") || name == QLatin1String("mnuMainLogOff") ||
           name == QLatin1String("mnuStandard") || name == QLatin1String("mnuKestrin");
}

ScreenWalker::Action ScreenWalker::Click(Control &control)
{
    const QString key = KeyOf(control);
    QPointer<QWidget> widget = WidgetOf(control);
    switch (control.Kind()) {
    case ControlKind::ComboBox: {
        // The list fills itself as it opens; the item is chosen from what it then holds.
        const bool bEscape = Chance(0.15);
        return {QStringLiteral("drop-down list %1").arg(key), [this, widget, bEscape] {
                    Activate(widget);
                    // A combo inside the control's widget is preferred; otherwise the widget
                    // itself must be a combo.
                    QPointer<QComboBox> combo = widget ? widget->findChild<QComboBox *>() : nullptr;
                    if (!combo)
                        combo = qobject_cast<QComboBox *>(widget);
                    if (!combo)
                        return;
                    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                                      combo->rect().center());
                    DrainEvents();
                    if (combo)
                        ChooseFromOpenList(*combo, bEscape);
                }};
    }
    case ControlKind::ListView:
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
    case ControlKind::KrovelCalendar: {
        // A quarter of the row clicks are double clicks.
        const bool bDouble = Chance(0.25);
        const QString what = bDouble ? QStringLiteral("double click") : QStringLiteral("click");
        return {QStringLiteral("%1 on a row of %2").arg(what, key), [this, widget, bDouble] {
                    Activate(widget);
                    QAbstractItemView *view = widget ? ItemViewOf(widget) : nullptr;
                    if (!view || !view->model())
                        return;
                    // A row is picked only when the model has rows; otherwise the viewport centre
                    // is clicked.
                    const int rows = view->model()->rowCount(view->rootIndex());
                    const QRect rect =
                        rows > 0 ? RowRect(*view, static_cast<int>(Below(rows))) : QRect();
                    const QPoint at =
                        rect.isEmpty() ? view->viewport()->rect().center() : rect.center();
                    QPointer<QWidget> viewport = view->viewport();
                    if (bDouble)
                        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
                    else
                        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
                    DrainEvents();
                }};
    }
    case ControlKind::SSTab:
        // The tab bar and the tab are looked up when the action runs, since tabs can change before
        // then.
        return {QStringLiteral("a tab of %1").arg(key), [this, widget] {
                    Activate(widget);
                    QTabBar *tabs = widget ? widget->findChild<QTabBar *>() : nullptr;
                    if (!tabs || tabs->count() == 0)
                        return;
                    const int tab = static_cast<int>(Below(tabs->count()));
                    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                      tabs->tabRect(tab).center());
                    DrainEvents();
                }};
    default:
        break;
    }
    // A picker's own buttons (OK, Cancel) are what the operator clicks on it.
    QList<QAbstractButton *> buttons;
    // A time picker is clicked on one of its own visible, enabled buttons; the widget is read
    // here, when the action is chosen.
    if (control.Kind() == ControlKind::KrovelTime) {
        for (QAbstractButton *button : widget->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled())
                buttons.append(button);
        }
    }
    // With no such buttons, the control's widget itself is the target.
    QPointer<QWidget> target =
        buttons.isEmpty() ? widget.data() : buttons.at(Below(buttons.size()));
    return {QStringLiteral("click on %1").arg(key), [target] {
                Activate(target);
                if (!target)
                    return;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, ClickPoint(target));
                DrainEvents();
            }};
}

ScreenWalker::Action ScreenWalker::RightClick(Control &control)
{
    QPointer<QWidget> widget = WidgetOf(control);
    // The right click lands on the widget's centre.
    return {QStringLiteral("right click on %1").arg(KeyOf(control)), [widget] {
                Activate(widget);
                if (!widget)
                    return;
                QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, widget->rect().center());
                DrainEvents();
            }};
}

ScreenWalker::Action ScreenWalker::Type(Control &control)
{
    // OnForm passes here only controls of the TextBox kind.
    auto &box = static_cast<TextBox &>(control);
    const QString key = KeyOf(box);
    const double choice = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    QString text;
    QString what;
    bool bReplace = true;
    // Bands: 45% a valid text, 15% an over-long one, 20% odd characters, 20% an emptied box.
    if (choice < 0.45) {
        text = TextFor(box.Parent(), box);
        what = QStringLiteral("a valid text");
    } else if (choice < 0.60) {
        // With MaxLength 10 this gives 11 to 20 characters; with no limit, 60 to 359.
        const qint32 length = box.MaxLength() > 0
                                  ? box.MaxLength() + 1 + static_cast<qint32>(Below(10))
                                  : 60 + static_cast<qint32>(Below(300));
        const QString alphabet = QStringLiteral("A9 x");
        for (qint32 i = 0; i < length; ++i)
            text += alphabet.at(Below(alphabet.size()));
        what = QStringLiteral("a text too long");
    } else if (choice < 0.80) {
        // One to four odd pieces, each followed half the time by a valid text; half of these are
        // appended to the existing text instead of replacing it.
        for (qint64 count = 1 + Below(4); count > 0; --count) {
            text += OddTexts.at(Below(OddTexts.size()));
            if (Chance(0.5))
                text += ValidTexts.at(Below(ValidTexts.size()));
        }
        bReplace = Chance(0.5);
        what = QStringLiteral("refused characters");
    } else {
        // The text stays empty and bReplace stays true, so the box is selected whole and cleared
        // with Backspace.
        what = QStringLiteral("nothing (the box emptied)");
    }
    QPointer<TextBox> target = &box;
    // Only the first 40 characters go into the trail.
    return {QStringLiteral("%1 typed into %2: \"%3\"").arg(what, key, text.left(40)),
            [target, text, bReplace] {
                if (!target || !WidgetOf(*target))
                    return;
                QPointer<QWidget> widget = WidgetOf(*target);
                Activate(widget);
                QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ClickPoint(widget));
                DrainEvents();
                // The click must leave focus in the box; if something such as a question box took
                // it, nothing is typed.
                if (!target || !widget || !widget->hasFocus())
                    return;
                if (bReplace) {
                    // Selecting everything first makes the typed text replace the old content.
                    target->setSelStart(0);
                    target->setSelLength(static_cast<qint32>(target->Text().size()));
                    if (text.isEmpty())
                        QTest::keyClick(widget, Qt::Key_Backspace);
                }
                if (!text.isEmpty() && widget)
                    TypeKeys(widget, text);
                DrainEvents();
            }};
}

// A valid text as the operator reads it off the box's label: a small number for a cup or a
// count (so that cups are used again), a decimal for a range or a limit, a date for a birth or
// an expiry, a letter for the sex, a word or code for the rest; now and then any of them.
QString ScreenWalker::TextFor(const Form &form, const Control &box)
{
    // When the form and box ask for a secret, it is given 85% of the time.
    const QString secret = SecretFor(form, box);
    if (!secret.isEmpty() && Chance(0.85))
        return secret;
    if (Chance(0.15))
        return ValidTexts.at(Below(ValidTexts.size()));
    const QString name = box.Name().toLower();
    // Lower-cased substring match; the first list that matches wins, so "txtlowlevel" gets a whole
    // number (it contains "level") rather than a decimal.
    const auto named = [&name](std::initializer_list<const char *> words) {
        return std::any_of(words.begin(), words.end(), [&name](const char *word) {
            return name.contains(QLatin1String(word));
        });
    };
    if (named({"cup", "dilution", "level", "count", "number", "position", "days", "interval"}))
        return QString::number(1 + Below(20));
    if (named({"range", "low", "high", "mean", "sd", "limit", "value", "factor"}))
        return QStringList{QStringLiteral("1.5"), QStringLiteral("0.25"), QStringLiteral("12"),
                           QStringLiteral("3.75")}
            .at(Below(4));
    if (named({"birth", "date", "expir"}))
        return QStringList{QStringLiteral("01/15/1980"), QStringLiteral("12/31/2024"),
                           QStringLiteral("06/01/2026")}
            .at(Below(3));
    if (named({"sex"}))
        return Chance(0.5) ? QStringLiteral("M") : QStringLiteral("F");
    return QStringList{QStringLiteral("AB12"), QStringLiteral("Smith"), QStringLiteral("Ann"),
                       QStringLiteral("P1"),   QStringLiteral("LOT1"),  QStringLiteral("TH2411")}
        .at(Below(6));
}

// Returns an empty string for any box that asks for no secret.
QString ScreenWalker::SecretFor(const Form &form, const Control &box)
{
    const QString name = box.Name();
    if (form.Name() == QLatin1String("frmLogin")) {
        if (name == QLatin1String("txtUserID"))
            return m_secrets.userID;
        if (name == QLatin1String("txtPassword") || name == QLatin1String("txtConfirmPassword"))
            return m_secrets.password;
    }
    // The configuration password box gets either code, half the time each.
    if (form.Name() == QLatin1String("frmConfiguration") && name == QLatin1String("txtPassword"))
        return Chance(0.5) ? m_secrets.lisCode : m_secrets.makerCode;
    if (form.Name() == QLatin1String("frmPassword"))
        return m_secrets.makerCode;
    return {};
}

// The operator fills in the boxes that are empty with valid texts (the way a form is filled
// before it is saved), then clicks one of the form's buttons.
ScreenWalker::Action ScreenWalker::FillIn(Form &form, const QList<Control *> &boxes)
{
    // Only empty, unlocked boxes are filled; their texts are drawn now, so the trail shows exactly
    // what will be typed.
    QList<std::pair<QPointer<TextBox>, QString>> entries;
    for (Control *control : boxes) {
        auto *box = static_cast<TextBox *>(control);
        if (box->Text().isEmpty() && !box->Locked())
            entries.append({box, TextFor(form, *box)});
    }
    // Candidate buttons are reachable command buttons that do not end the session.
    QList<QPointer<Control>> buttons;
    for (ControlBase *base : form.Controls()) {
        auto *button = qobject_cast<Control *>(base);
        if (button && button->Kind() == ControlKind::SSCommand && Reachable(*button) &&
            !EndsSession(*button))
            buttons.append(button);
    }
    // Most often the button that keeps what was filled in.
    QList<QPointer<Control>> keepers;
    // Names are lower-cased and tested for containing save, ok, add or send.
    for (const QPointer<Control> &candidate : buttons) {
        const QString name = candidate->Name().toLower();
        if (name.contains(QLatin1String("save")) || name.contains(QLatin1String("ok")) ||
            name.contains(QLatin1String("add")) || name.contains(QLatin1String("send")))
            keepers.append(candidate);
    }
    // When there are keepers, they are used 60% of the time; otherwise any candidate button is.
    const QList<QPointer<Control>> &from = !keepers.isEmpty() && Chance(0.6) ? keepers : buttons;
    QPointer<Control> button = from.isEmpty() ? nullptr : from.at(Below(from.size()));
    QStringList typed;
    for (const auto &[box, text] : entries)
        typed.append(box->Name() + QStringLiteral("=\"") + text + QLatin1Char('"'));
    return {QStringLiteral("%1 filled in (%2) and %3 clicked")
                .arg(form.Name(), typed.join(QLatin1String(", ")),
                     button ? KeyOf(*button) : QStringLiteral("nothing")),
            [entries, button] {
                // Filling stops at the first box that does not take focus, and the button is then
                // not clicked.
                for (const auto &[box, text] : entries) {
                    if (!box || !WidgetOf(*box))
                        continue;
                    QPointer<QWidget> widget = WidgetOf(*box);
                    Activate(widget);
                    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ClickPoint(widget));
                    DrainEvents();
                    // A leave check may have put up a panel or a question instead.
                    if (!widget || !widget->hasFocus())
                        return;
                    TypeKeys(widget, text);
                }
                // The button is clicked only if its widget still exists and is enabled and visible
                // after the typing.
                if (!button || !WidgetOf(*button) || !WidgetOf(*button)->isEnabled() ||
                    !WidgetOf(*button)->isVisible())
                    return;
                QPointer<QWidget> target = WidgetOf(*button);
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, ClickPoint(target));
                DrainEvents();
            }};
}

// The operator who knows the user ID, the password or the access code asked for types it in
// and confirms it.
std::optional<ScreenWalker::Action> ScreenWalker::AnswerSecret(Form &form,
                                                               const QList<Control *> &controls)
{
    // If several entries share a form name, the last one wins.
    const SecretDialog *dialog = nullptr;
    for (const SecretDialog &candidate : SecretDialogs) {
        if (form.Name() == QLatin1String(candidate.form))
            dialog = &candidate;
    }
    if (!dialog)
        return std::nullopt;
    QList<std::pair<QPointer<TextBox>, QString>> entries;
    QPointer<Control> confirm;
    for (Control *control : controls) {
        // The confirm button must be among the reachable controls passed in; without it, no answer
        // is made.
        if (control->Name() == QLatin1String(dialog->confirm) && control->Index() == dialog->index)
            confirm = control;
        const QString secret =
            control->Kind() == ControlKind::TextBox ? SecretFor(form, *control) : QString();
        if (!secret.isEmpty())
            entries.append({static_cast<TextBox *>(control), secret});
    }
    // A dialog with no secret box on view or no confirm button gives no answer, and OnForm
    // continues with its other choices.
    if (entries.isEmpty() || !confirm)
        return std::nullopt;
    return Action{QStringLiteral("what %1 asks for typed and confirmed").arg(form.Name()),
                  [entries, confirm] {
                      // Each box is clicked, selected whole and overwritten with its secret; if a
                      // box has vanished, the rest and the confirm are skipped.
                      for (const auto &[box, secret] : entries) {
                          if (!box)
                              return;
                          QPointer<QWidget> widget = WidgetOf(*box);
                          Activate(widget);
                          QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                                            ClickPoint(widget));
                          if (!box || !widget)
                              return;
                          box->setSelStart(0);
                          box->setSelLength(static_cast<qint32>(box->Text().size()));
                          TypeKeys(widget, secret);
                      }
                      if (!confirm)
                          return;
                      QPointer<QWidget> button = WidgetOf(*confirm);
                      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, ClickPoint(button));
                      DrainEvents();
                  }};
}

// Menu items weigh 1/(1 + picks so far); session-ending ones weigh 0.1 while the budget lasts, and
// picking one uses up one from it.
ScreenWalker::Action ScreenWalker::ChooseMenuItem(Form &form)
{
    QList<Menu *> items;
    std::vector<double> weights;
    for (ControlBase *base : form.Controls()) {
        auto *menu = qobject_cast<Menu *>(base);
        if (!menu || !Reachable(*menu))
            continue;
        if (EndsSession(*menu)) {
            if (m_sessionEndsLeft <= 0)
                continue;
            weights.push_back(0.1);
        } else {
            weights.push_back(1.0 / (1 + m_chosen.value(KeyOf(*menu))));
        }
        items.append(menu);
    }
    if (items.isEmpty())
        return PressKey(WindowOf(form));
    std::discrete_distribution<qsizetype> pick(weights.begin(), weights.end());
    Menu *menu = items.at(pick(m_random));
    ++m_chosen[KeyOf(*menu)];
    if (EndsSession(*menu))
        --m_sessionEndsLeft;
    QPointer<QAction> action = ActionOf(*menu);
    QPointer<QWidget> window = WindowOf(form);
    // The window is activated and the QAction is triggered directly, without opening the menus it
    // sits in.
    return {QStringLiteral("menu %1").arg(KeyOf(*menu)), [action, window] {
                Activate(window);
                if (action)
                    action->trigger();
                DrainEvents();
            }};
}

// Cumulative pick over the weights: e.g. a draw of 25 passes Tab (20, leaving 5) and stops at
// Shift+Tab, since 5 is below its 10.
ScreenWalker::Action ScreenWalker::PressKey(QWidget *target)
{
    int total = 0;
    for (const KeyChoice &key : Keys)
        total += key.weight;
    int at = static_cast<int>(Below(total));
    const KeyChoice *chosen = &Keys[0];
    for (const KeyChoice &key : Keys) {
        if (at < key.weight) {
            chosen = &key;
            break;
        }
        at -= key.weight;
    }
    // Never the key that would press what the walk keeps away from.
    if (target && KeptAwayWidget(target) && chosen->key != Qt::Key_Tab &&
        chosen->key != Qt::Key_Backtab)
        chosen = &Keys[0];
    // The key and modifiers are copied into the lambda, which then holds only the widget through
    // QPointer.
    QPointer<QWidget> widget = target;
    const Qt::Key key = chosen->key;
    const Qt::KeyboardModifiers modifiers = chosen->modifiers;
    return {QStringLiteral("key %1 on %2")
                .arg(QLatin1String(chosen->name),
                     widget ? QString::fromLatin1(widget->metaObject()->className()) +
                                  QLatin1Char(' ') + widget->objectName()
                            : QStringLiteral("nothing")),
            [widget, key, modifiers] {
                if (!widget)
                    return;
                // The window is activated first, as a real key press goes to the active window.
                Activate(widget);
                QTest::keyClick(widget, key, modifiers);
                DrainEvents();
            }};
}
