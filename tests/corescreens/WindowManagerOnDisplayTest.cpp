// What the window manager and the desktop do to the program's windows on a real display, under
// openbox and under no window manager (CMakeLists.txt runs this program so; offscreen these cases
// skip): Alt+F4, a close request (what a close box or a task bar sends) and a window destroyed by
// another client, a minimise, a maximise and "show desktop", sent through the X server as the
// operator's keys and the desktop send them. No window leaves without the program's own answer,
// and no screen is left grey with nothing in front: the log-in box and the search dialog take it
// as their Cancel, a question as its No, a notice as its OK, a screen refuses (its window made
// again when destroyed); a minimised, maximised or hidden window is put back. The window manager
// draws no frame of its own, so no buttons, on any window: the about box's close box is the
// program's.
#include "OnDisplayFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmAbout.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/EventWait.h"
#include "platform/controls/TitleBar.h"
#include "support/DialogDriver.h"
#include "support/XOperator.h"
#include "support/XWindowManager.h"
#include "support/XWindowStack.h"
#include "worklist/frmWorklistEntry.h"

#include <QAbstractButton>
#include <QFile>
#include <QList>
#include <QPointer>
#include <functional>
#include <utility>

namespace {

constexpr qint32 DeleteQuestionText = 76;
constexpr qint32 DeleteTitleText = 178;

using XOperator::FrontWindow;
using XOperator::KeyboardWindow;
using XOperator::KeyboardWindowOnceItIs;
using XOperator::SettleUntil;

enum class Way { AltF4, CloseRequest, Destroyed };

const char *NameOf(Way way)
{
    switch (way) {
    case Way::AltF4:
        return "Alt+F4";
    case Way::CloseRequest:
        return "a close request";
    default:
        return "the window destroyed from outside";
    }
}

// Alt+F4 is the window manager's key: without one it reaches the program as any key does.
QList<Way> ClosingWays()
{
    if (XWindowManager::Running())
        return {Way::AltF4, Way::CloseRequest, Way::Destroyed};
    return {Way::CloseRequest, Way::Destroyed};
}

// The window manager closes the window: Alt+F4 on the window with the keyboard, or a close
// request for the form's window. It passes the close on in its own time, which on a loaded
// machine may come some while after the asking: a test waits for the window to leave.
void CloseByWindowManager(const Form &form, Way way)
{
    if (way == Way::AltF4) {
        EXPECT_EQ(KeyboardWindowOnceItIs(form.Name()), form.Name())
            << "Alt+F4 goes to the window with the keyboard";
        PressKeyOnDisplay(QStringLiteral("alt+F4"));
    } else if (way == Way::CloseRequest) {
        XWindowManager::RequestClose(*WindowOf(form));
    } else {
        QPointer<const Form> taken = &form;
        EXPECT_TRUE(XWindowManager::DestroyFromOutside(*WindowOf(form)));
        // The program hears of it from the server, then answers or makes the window again.
        EXPECT_TRUE(SettleUntil([&taken] {
            return !taken || !taken->IsLoaded() || !taken->Visible() ||
                   XOperator::Stacking().contains(taken->Name());
        }));
    }
    XWindowStack::Settle();
    ControlsTest::DrainEvents();
}

// No frame of the window manager's, so no close, minimise or maximise button of its own, and no
// maximise or resize offered in its menus (openbox offers full screen to every window all the
// same, as it does close and minimise).
void ExpectNoFrameOfTheWindowManager(const Form &form)
{
    if (!XWindowManager::Running())
        return;
    SCOPED_TRACE(form.Name().toStdString());
    const QWidget &window = *WindowOf(form);
    // Read once the window manager has framed the window and told what it offers: before that
    // neither says anything.
    EXPECT_TRUE(SettleUntil([&window] {
        return !XWindowManager::FrameExtents(window).isEmpty() &&
               !XWindowManager::AllowedActions(window).isEmpty();
    }));
    EXPECT_EQ(XWindowManager::FrameExtents(window), QList<int>({0, 0, 0, 0}));
    const QStringList actions = XWindowManager::AllowedActions(window);
    for (const char *action :
         {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(actions.contains(QLatin1String(action))) << action;
}

// Under a window manager, the form minimised, then maximised: each time it comes back where it
// was, in front with the keyboard, and nothing is answered meanwhile.
void MinimiseAndMaximise(const Form &form)
{
    if (!XWindowManager::Running())
        return;
    const QWidget &window = *WindowOf(form);
    const QRect place = window.geometry();
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"minimised",
         [&window] {
             EXPECT_TRUE(XWindowManager::RequestMinimise(window));
             XWindowStack::Settle();
         }},
        {"maximised",
         [&window] {
             XWindowManager::RequestMaximise(window);
         }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(SettleUntil([&] {
            return form.Visible() && FrontWindow() == form.Name() &&
                   KeyboardWindow() == form.Name() && window.windowState() == Qt::WindowNoState;
        })) << XOperator::Stacking().join(' ').toStdString()
            << " keyboard " << KeyboardWindow().toStdString();
        EXPECT_EQ(window.geometry(), place);
        EXPECT_TRUE(form.IsLoaded());
    }
}

// The front screen below the toolbar, which a click on it brings to the front beside them.
QString FrontScreen()
{
    QStringList order = XOperator::Stacking();
    order.removeAll(QStringLiteral("frmToolBar"));
    return order.isEmpty() ? QString() : order.last();
}

QString DrawnTitle(const Form &form)
{
    const TitleBar *bar = WindowOf(form)->findChild<TitleBar *>();
    return bar && bar->isVisible() ? bar->caption() : QString();
}

class WindowManagerOnDisplayTest : public OnDisplayFixture
{
protected:
    // A patient entry on the worklist, shown on the worklist entry screen.
    frmWorklistEntry &ShowAnEntry()
    {
        const auto patient = New<CollabFactory>()->GetPatWLCollab();
        patient->AddNew();
        patient->SetSampleCupNum(3);
        patient->SetAccNum(QStringLiteral("AB12"));
        patient->Update();
        m_entryKey = patient->PrimaryKey();
        ClickOn(Toolbar().SScmdToolBar[frmToolBar::WorklistButton]);
        frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
        EXPECT_TRUE(entry.Visible());
        ClickOn(entry.SScmdNext);
        EXPECT_EQ(entry.txtPatientAccession.Text(), QStringLiteral("AB12"));
        return entry;
    }

    bool EntryStays() const { return New<CollabFactory>()->GetPatWLCollab()->GoToRec(m_entryKey); }

    // No form is left disabled, and the window named has the keyboard (soon: the window manager
    // hands it on in its own time).
    static void ExpectScreensFreeWithTheKeyboardOn(const QString &sFormName)
    {
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
        EXPECT_TRUE(SettleUntil([&sFormName] { return KeyboardWindow() == sFormName; }))
            << KeyboardWindow().toStdString();
    }

    qint32 m_entryKey = 0;
};

TEST_F(WindowManagerOnDisplayTest, TheLogInBoxClosedByTheWindowManagerIsItsCancel)
{
    AddOperator();
    frmStartup &startup = ShowStartup();
    XWindowStack::Settle();
    ExpectNoFrameOfTheWindowManager(startup);
    for (const Way way : ClosingWays()) {
        SCOPED_TRACE(NameOf(way));
        ClickOn(startup.SScmdMain[frmStartup::RunStandard]);
        frmLogin *login = OpenLogin();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(KeyboardWindowOnceItIs("frmLogin"), "frmLogin");
        ExpectNoFrameOfTheWindowManager(*login);
        MinimiseAndMaximise(*login);
        EXPECT_FALSE(startup.Enabled());

        CloseByWindowManager(*login, way);
        EXPECT_TRUE(SettleUntil([this] { return OpenLogin() == nullptr; }));
        EXPECT_TRUE(startup.Enabled()) << "the start-up screen takes input again";
        EXPECT_EQ(FrontWindow(), QStringLiteral("frmStartup"));
        EXPECT_TRUE(SettleUntil([] { return KeyboardWindow() == QLatin1String("frmStartup"); }))
            << KeyboardWindow().toStdString();
    }
    ClickOn(startup.SScmdMain[frmStartup::RunStandard]);
    EXPECT_NE(OpenLogin(), nullptr) << "Run opens the log-in box again";
}

// Worklist entry, an entry shown, Delete: the question (with its title) closed by the window
// manager is answered No and deletes nothing; the notice of a Save without the fields is
// answered OK. The screens take input again, and worklist entry has the keyboard.
TEST_F(WindowManagerOnDisplayTest, AQuestionClosedByTheWindowManagerIsItsNoAndANoticeItsOK)
{
    StartWorking();
    frmWorklistEntry &entry = ShowAnEntry();
    for (const Way way : ClosingWays()) {
        SCOPED_TRACE(NameOf(way));
        ClickOn(entry.SScmdDelete);
        frmMessage *question = OpenMessageBox();
        ASSERT_NE(question, nullptr);
        // However slow the machine, the window manager answers it, not its time-out.
        question->tmrMessage.setEnabled(false);
        EXPECT_EQ(question->lblTitle.Caption(), Text(DeleteQuestionText));
        EXPECT_EQ(DrawnTitle(*question), Text(DeleteTitleText));
        ExpectNoFrameOfTheWindowManager(*question);
        MinimiseAndMaximise(*question);
        EXPECT_FALSE(entry.Enabled());

        CloseByWindowManager(*question, way);
        EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
        EXPECT_TRUE(EntryStays()) << "No deletes nothing";
        ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));
    }

    for (const Way way : ClosingWays()) {
        SCOPED_TRACE(NameOf(way));
        ClickOn(entry.SSCmdAdd);
        ClickOn(entry.SScmdSave);
        frmMessage *notice = OpenMessageBox();
        ASSERT_NE(notice, nullptr);
        notice->tmrMessage.setEnabled(false);
        ExpectNoFrameOfTheWindowManager(*notice);
        CloseByWindowManager(*notice, way);
        EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
        ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));
    }
}

// Worklist entry proposes the cup after the one just added; a search that finds nothing tells so.
// However that notice closes, by its OK or by the desktop (Alt+F4, a close request, its window
// destroyed by another client), the proposed cup stands selected in the cup box with the keyboard,
// so the cup typed next replaces it instead of growing it into another valid cup.
TEST_F(WindowManagerOnDisplayTest, ANoticeClosedFromOutsideLeavesTheCupBoxAsItsOKDoes)
{
    StartWorking();
    ClickOn(Toolbar().SScmdToolBar[frmToolBar::WorklistButton]);
    frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
    ASSERT_TRUE(SettleUntil([&entry] { return entry.Visible(); }));
    entry.chkAutoIncrement.setValue(vbChecked);
    entry.txtPatientCupNum.setText(QStringLiteral("96"));
    entry.txtPatientAccession.setText(QStringLiteral("A96"));
    entry.SScmdSave.setValue(true);
    ControlsTest::DrainEvents();
    ASSERT_EQ(entry.txtPatientCupNum.Text(), QStringLiteral("97")) << "the next cup proposed";

    QList<std::pair<QString, std::function<void(const frmMessage &)>>> ways = {
        {QStringLiteral("Return"),
         [](const frmMessage &) {
             PressKeyOnDisplay(QStringLiteral("Return"));
         }},
        {QStringLiteral("Escape"),
         [](const frmMessage &) {
             PressKeyOnDisplay(QStringLiteral("Escape"));
         }},
    };
    for (const Way way : ClosingWays())
        ways.append({QString::fromLatin1(NameOf(way)), [way](const frmMessage &notice) {
                         CloseByWindowManager(notice, way);
                     }});
    for (const auto &[what, close] : ways) {
        SCOPED_TRACE(what.toStdString());
        ClickOn(entry.SScmdSearch);
        ASSERT_TRUE(SettleUntil([] { return OpenSearchDialog() != nullptr; }));
        ASSERT_EQ(KeyboardWindowOnceItIs("frmSearch"), "frmSearch");
        TypeOnDisplay(QStringLiteral("998"));
        PressKeyOnDisplay(QStringLiteral("Return"));
        ASSERT_TRUE(SettleUntil([] { return OpenMessageBox() != nullptr; }))
            << "no patient is on cup 998";
        frmMessage *notice = OpenMessageBox();
        // However slow the machine, the notice is answered by the way tried, not its time-out.
        notice->tmrMessage.setEnabled(false);
        ASSERT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");
        ASSERT_EQ(entry.txtPatientCupNum.Text(), QStringLiteral("97"));

        close(*notice);
        EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
        ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));
        EXPECT_TRUE(
            SettleUntil([&entry] { return ControlsTest::HasFocus(entry.txtPatientCupNum); }));
        TypeOnDisplay(QStringLiteral("8"));
        // Once the key has arrived.
        EXPECT_TRUE(SettleUntil([&entry] { return entry.txtPatientCupNum.Text() != "97"; }));
        EXPECT_EQ(entry.txtPatientCupNum.Text(), QStringLiteral("8"));
    }
}

TEST_F(WindowManagerOnDisplayTest, TheSearchDialogClosedByTheWindowManagerIsItsCancel)
{
    StartWorking();
    frmWorklistEntry &entry = ShowAnEntry();
    for (const Way way : ClosingWays()) {
        SCOPED_TRACE(NameOf(way));
        ClickOn(entry.SScmdSearch);
        frmSearch *dialog = LastShownForm<frmSearch>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(KeyboardWindowOnceItIs("frmSearch"), "frmSearch");
        ExpectNoFrameOfTheWindowManager(*dialog);
        MinimiseAndMaximise(*dialog);

        CloseByWindowManager(*dialog, way);
        EXPECT_TRUE(SettleUntil([] { return LastShownForm<frmSearch>() == nullptr; }));
        EXPECT_EQ(entry.txtPatientAccession.Text(), QStringLiteral("AB12")) << "nothing searched";
        ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));
    }
}

// A screen and the toolbar refuse the window manager's close and come back from a minimise or
// a maximise where they were: the next Worklist press shows worklist entry.
TEST_F(WindowManagerOnDisplayTest, AScreenRefusesTheWindowManagersCloseAndKeepsItsPlace)
{
    StartWorking();
    ClickOn(Toolbar().SScmdToolBar[frmToolBar::WorklistButton]);
    frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
    ASSERT_TRUE(entry.Visible());
    for (const Form *form :
         {static_cast<const Form *>(&entry), static_cast<const Form *>(&Toolbar())})
        ExpectNoFrameOfTheWindowManager(*form);
    const QRect place = WindowOf(entry)->geometry();
    ControlsTest::ShowActive(entry);
    // Without a window manager Alt+F4 is a key of the screen's, which does nothing with it.
    for (const Way way : {Way::AltF4, Way::CloseRequest, Way::Destroyed}) {
        SCOPED_TRACE(NameOf(way));
        CloseByWindowManager(entry, way);
        EXPECT_TRUE(entry.IsLoaded() && entry.Visible());
        EXPECT_TRUE(SettleUntil([] { return FrontScreen() == QLatin1String("frmWorklistEntry"); }))
            << XOperator::Stacking().join(' ').toStdString();
        EXPECT_EQ(WindowOf(entry)->geometry(), place);
    }
    XWindowManager::RequestClose(*WindowOf(Toolbar()));
    XWindowStack::Settle();
    EXPECT_TRUE(Toolbar().IsLoaded() && Toolbar().Visible());
    MinimiseAndMaximise(entry);

    ClickOn(Toolbar().SScmdToolBar[frmToolBar::HomeButton]);
    EXPECT_TRUE(SettleUntil([] { return FrontScreen() == QLatin1String("frmHome"); }))
        << XOperator::Stacking().join(' ').toStdString();
    ClickOn(Toolbar().SScmdToolBar[frmToolBar::WorklistButton]);
    EXPECT_TRUE(SettleUntil([] { return FrontScreen() == QLatin1String("frmWorklistEntry"); }))
        << "the next Worklist press shows worklist entry: "
        << XOperator::Stacking().join(' ').toStdString();
}

// "Show desktop" hides every window of the program: they come back at once, in their order, the
// keyboard where it was, a question or the search dialog in front of the screens it holds
// included. Results review was shown before worklist entry, and stays behind it.
TEST_F(WindowManagerOnDisplayTest, ShowDesktopPutsEveryWindowBack)
{
    if (!XWindowManager::Running())
        GTEST_SKIP() << "only a window manager shows the desktop";
    StartWorking();
    ClickOn(Toolbar().SScmdToolBar[frmToolBar::ReviewButton]);
    ASSERT_TRUE(SettleUntil([] { return FrontScreen() == QLatin1String("frmReviewResults"); }));
    frmWorklistEntry &entry = ShowAnEntry();
    // Once the window in front has it all and the order holds still, the window manager having
    // stacked and focused what the program showed; then the desktop is shown, and everything
    // comes back so.
    const auto showDesktop = [](const QString &sFront) {
        QStringList before;
        EXPECT_TRUE(SettleUntil([&] {
            const QStringList stacking = XOperator::Stacking();
            return std::exchange(before, stacking) == stacking && FrontWindow() == sFront &&
                   KeyboardWindow() == sFront;
        })) << before.join(' ').toStdString();
        EXPECT_LT(before.indexOf(QStringLiteral("frmReviewResults")),
                  before.indexOf(QStringLiteral("frmWorklistEntry")))
            << before.join(' ').toStdString();
        EXPECT_TRUE(XWindowManager::ShowDesktop());
        EXPECT_TRUE(SettleUntil([&] {
            return XOperator::Stacking() == before && KeyboardWindow() == sFront;
        })) << XOperator::Stacking().join(' ').toStdString()
            << " keyboard " << KeyboardWindow().toStdString() << ", before "
            << before.join(' ').toStdString();
    };
    ControlsTest::ShowActive(entry);
    showDesktop(QStringLiteral("frmWorklistEntry"));

    ClickOn(entry.SScmdSearch);
    ASSERT_TRUE(SettleUntil([] { return OpenSearchDialog() != nullptr; }));
    showDesktop(QStringLiteral("frmSearch"));
    PressKeyOnDisplay(QStringLiteral("Escape"));
    EXPECT_TRUE(SettleUntil([] { return OpenSearchDialog() == nullptr; }));
    ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));

    ClickOn(entry.SScmdDelete);
    frmMessage *question = OpenMessageBox();
    ASSERT_NE(question, nullptr);
    // However slow the machine, the question is put back, not answered by its time-out.
    question->tmrMessage.setEnabled(false);
    showDesktop(QStringLiteral("frmMessage"));
    PressKeyOnDisplay(QStringLiteral("Escape"));
    EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
    EXPECT_TRUE(EntryStays());
    ExpectScreensFreeWithTheKeyboardOn(QStringLiteral("frmWorklistEntry"));
}

// One mode on the desktop at a time: with the service mode on view, the window manager's switch
// to another window (Alt+Tab) and an activation of the start-up screen's window leave the service
// screen in front with the keyboard, and a click where the start-up screen's Run stood starts no
// session.
TEST_F(WindowManagerOnDisplayTest, TheServiceModeStaysInFrontOfTheStartupScreen)
{
    AddOperator();
    const QString list = tempPath(QStringLiteral("programs.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PROGRAM,Description\n");
    file.close();
    const auto registry = New<Registry>();
    for (const RegistrySetting &key :
         {Settings::HexDat, Settings::CfgDat, Settings::ViewDiagnosticsTxt})
        registry->Save(key, list);
    frmStartup &startup = ShowStartup();
    XWindowStack::Settle();
    QWidget *run = WidgetOf(startup.SScmdMain[frmStartup::RunStandard]);
    const QPoint runAt = run->mapToGlobal(run->rect().center());
    QWidget *startupWindow = WindowOf(startup);

    ClickOn(startup.SScmdMain[frmStartup::Diagnostics]);
    const auto serviceInFront = [] {
        return FrontWindow() == QLatin1String("frmDiagnostics") &&
               KeyboardWindow() == QLatin1String("frmDiagnostics");
    };
    ASSERT_TRUE(SettleUntil(serviceInFront)) << XOperator::Stacking().join(' ').toStdString();
    const std::pair<const char *, std::function<void()>> switches[] = {
        {"Alt+Tab",
         [] {
             PressKeyOnDisplay(QStringLiteral("alt+Tab"));
         }},
        {"the start-up screen activated",
         [startupWindow] {
             XWindowManager::RequestActivate(*startupWindow);
             XWindowStack::Settle();
         }},
    };
    for (const auto &[what, change] : switches) {
        SCOPED_TRACE(what);
        change();
        ControlsTest::DrainEvents();
        EXPECT_TRUE(serviceInFront()) << XOperator::Stacking().join(' ').toStdString()
                                      << " keyboard " << KeyboardWindow().toStdString();
    }
    ClickAt(runAt);
    EXPECT_EQ(OpenLogin(), nullptr) << "the start-up screen's Run took the click";
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_TRUE(serviceInFront());
}

// The about box has a title bar with its close box and nothing else: no window manager's frame,
// so no minimise or maximise; its close box unloads it.
TEST_F(WindowManagerOnDisplayTest, TheAboutBoxHasItsCloseBoxAlone)
{
    StartWorking();
    frmAbout &about = DefaultInstance<frmAbout>();
    about.Show();
    XWindowStack::Settle();
    ExpectNoFrameOfTheWindowManager(about);
    EXPECT_EQ(DrawnTitle(about), about.Caption());
    const TitleBar *bar = WindowOf(about)->findChild<TitleBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->closeBox()->isVisible());
    ClickAt(bar->closeBox()->mapToGlobal(bar->closeBox()->rect().center()));
    EXPECT_TRUE(SettleUntil([] { return !IsLoaded(QStringLiteral("frmAbout")); }));
}

} // namespace
