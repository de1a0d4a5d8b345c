#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <random>

class Control;
class ControlBase;
class Form;
class QComboBox;
class QMenu;
class QWidget;

// The screens that fill the screen or stay beside the others (the toolbar, the error screens);
// every other form is a dialog.
bool IsMainScreen(const QString &sFormName);
// The widget of a control the walk keeps away from (a key on it would press it as a click does).
bool KeptAwayWidget(const QWidget *widget);

// What an operator knows that the walk needs to get past the program's locks.
struct WalkSecrets
{
    QString userID;
    QString password;
    QString lisCode;
    QString makerCode;
};

// An operator who does not know the program. Each step is one action, chosen by a seeded random
// number on what is on view and takes input now: a click on an enabled control (a button, a
// tick, a panel, a row of a list, an item of a drop-down list, a tab, a menu item), a right click
// (which pops up help), a text typed into a box (a valid one, one too long, one with characters
// the box refuses, or the box emptied), a key (Tab, Shift+Tab, Enter, Escape, F1, the arrows,
// Page Up and Down), an answer to a question or its time-out, a click on a screen that a dialog
// holds disabled. A dialog in front draws most of the actions, and what was done less often
// before is chosen more often, so the toolbar, its menus and the screens' buttons are all
// reached. A modal dialog or a pop-up menu that an action opens is worked from inside that
// action, as the operator answers it.
//
// On a display of its own (tests/support/under-x.sh) the desktop takes a share of the actions,
// through the X server: the window manager's close of the window with the keyboard (Alt+F4, a
// close request), its minimise and maximise, that window destroyed by another client, the window
// manager's "show desktop", digits, letters or a bar-code scan typed wherever the focus is, and
// Tab, Shift+Tab, Enter and Escape. The test adds actions of its own, taken
// now and then while they are possible.
//
// The walk keeps to the test's own folders and to the program: it never ejects a volume, never
// walks the drive and folder lists, and never presses Shut Down; log-offs (and switches of the
// run mode, which end a session too) are rationed, since each runs the backup.
class ScreenWalker : public QObject
{
public:
    ScreenWalker(quint64 nSeed, WalkSecrets secrets, qint32 nSessionEnds);

    // An action of the test's own, taken in about one step of 1/chance while `possible` holds.
    void AddOccasional(const QString &sText, double chance, std::function<bool()> possible,
                       std::function<void()> run);

    // One action on what is on view now.
    void Step();
    // An action of the test's own (the program's start), with the modal dialogs it opens worked
    // as the walk's are.
    void Do(const QString &sText, const std::function<void()> &action);
    qint64 Steps() const { return m_steps; }
    // The steps the desktop took through the X server, and those the test added.
    qint64 DesktopSteps() const { return m_desktopSteps; }
    qint64 OccasionalSteps() const { return m_occasionalSteps; }
    // What must hold after every action (empty when it does); run once each action has ended.
    void SetCheck(std::function<QString()> check) { m_check = std::move(check); }
    // The first check that failed, or a modal dialog that no action could leave, with the step
    // and the actions that led there; empty while the walk goes on.
    QString Failure() const { return m_failure; }

private:
    using Random = std::mt19937_64;
    struct Action
    {
        QString text;
        std::function<void()> run;
    };

    Action Choose();
    Action OnForm(Form &form);
    Action ClickDisabled(Form &form);
    Action OnMessage(Form &box);
    Action OnPopup(QMenu &menu);
    Action OnOpenList(QComboBox &combo);
    void ChooseFromOpenList(QComboBox &combo, bool bEscape);
    Action Click(Control &control);
    Action RightClick(Control &control);
    Action Type(Control &box);
    Action ChooseMenuItem(Form &form);
    std::optional<Action> AnswerSecret(Form &form, const QList<Control *> &controls);
    Action FillIn(Form &form, const QList<Control *> &boxes);
    Action PressKey(QWidget *target);
    // Through the X server (ScreenWalkerDesktop.cpp).
    Action OnDesktop();
    Action OnWindowWithTheKeyboard();
    Action TakenAwayByTheDesktop(QWidget *window);
    Action TypeWhereTheFocusIs();

    QString TextFor(const Form &form, const Control &box);
    QString SecretFor(const Form &form, const Control &box);
    bool EndsSession(const ControlBase &control) const;
    // A control chosen with the weight of its kind, less the more often it was chosen.
    Control *PickControl(const QList<Control *> &controls);

    void Fail(const QString &sWhat);
    void ArmRescue();
    void Rescue();

    qint64 Below(qint64 nBound);
    bool Chance(double probability);

    Random m_random;
    WalkSecrets m_secrets;
    qint32 m_sessionEndsLeft;
    qint64 m_steps = 0;
    qint64 m_desktopSteps = 0;
    qint64 m_occasionalSteps = 0;
    qint32 m_depth = 0;
    qint32 m_stepsInsideAction = 0;
    bool m_rescueArmed = false;
    std::function<QString()> m_check;
    QString m_failure;
    QStringList m_trail;
    QHash<QString, qint32> m_chosen;
    struct Occasional
    {
        QString text;
        double chance;
        std::function<bool()> possible;
        std::function<void()> run;
    };
    QList<Occasional> m_occasional;
    bool m_onDisplay;
};
