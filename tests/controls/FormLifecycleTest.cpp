/*
 * Tests the form life cycle: creating, loading, showing, hiding and unloading forms, and the
 * events each step raises. JournalForm writes each event it sees as "name.Event" into a
 * QStringList the fixture owns, and its public fields set the Cancel answers of QueryUnload and
 * Unload so a test can make a form refuse to go. The tests check the loaded-forms list Forms(),
 * when an unloaded form is destroyed, default instances, modal Show, the order of activation
 * events, timers that follow the loaded state, and how caption and control box shape the window
 * title and the drawn title bar. Forms are mostly held through QPointer, which turns null once the
 * form is destroyed, so a test can watch for its end.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Timer.h"
#include "platform/controls/TitleBar.h"
#include "platform/controls/VbError.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

using namespace ControlsTest;

namespace {

// Writes the life-cycle events it sees into a shared journal.
class JournalForm : public Form
{
public:
    // With no journal, note() records nothing. The caption "design" is set at construction, so a
    // test can tell a fresh form from one whose label was changed at run time.
    explicit JournalForm(const QString &name = QStringLiteral("frmJournal"),
                         QStringList *journal = nullptr)
        : Form(name), lblTitle(this, QStringLiteral("lblTitle")), m_journal(journal)
    {
        lblTitle.setCaption(QStringLiteral("design"));
    }

    Label lblTitle;
    // Copied into Cancel by Form_QueryUnload; any nonzero value refuses the unload before
    // Form_Unload runs.
    qint16 cancelQueryUnload = 0;
    // Copied into Cancel by Form_Unload; nonzero refuses the unload at that later step.
    qint16 cancelUnload = 0;
    // Stays -1 until QueryUnload first runs, then holds the mode of the latest request, so tests
    // can tell an unload from code (vbFormCode) from a window close (vbFormControlMenu).
    qint16 lastUnloadMode = -1;

protected:
    void Form_Load() override { note(QStringLiteral("Load")); }
    void Form_Activate() override { note(QStringLiteral("Activate")); }
    void Form_Deactivate() override { note(QStringLiteral("Deactivate")); }
    void Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode) override
    {
        lastUnloadMode = UnloadMode;
        Cancel = cancelQueryUnload;
        note(QStringLiteral("QueryUnload"));
    }
    void Form_Unload(qint16 &Cancel) override
    {
        Cancel = cancelUnload;
        note(QStringLiteral("Unload"));
    }

private:
    // Prefixes the event with the form's Name(), e.g. "frmFirst.Load", so one journal can hold the
    // events of several forms in the order they happened.
    void note(const QString &event)
    {
        if (m_journal)
            m_journal->append(Name() + QLatin1Char('.') + event);
    }

    QStringList *m_journal;
};

// A class of its own so that DefaultInstance<frmDefaultProbe> keeps an instance apart from other
// forms; it is built without a journal, so it records nothing.
class frmDefaultProbe : public JournalForm
{
public:
    frmDefaultProbe() : JournalForm(QStringLiteral("frmDefaultProbe")) {}
};

class LifecycleTest : public FormsFixture
{
protected:
    QStringList journal;
};

// Both Load and Show load a form. The list follows the order of loading, not of creation: second
// is created after first but loaded before it.
TEST_F(LifecycleTest, LoadedFormsListFollowsLoadAndUnloadInLoadOrder)
{
    QPointer<JournalForm> first = new JournalForm(QStringLiteral("frmFirst"), &journal);
    QPointer<JournalForm> second = new JournalForm(QStringLiteral("frmSecond"), &journal);
    EXPECT_TRUE(Forms().isEmpty()) << "creating a form does not load it";

    second->Load();
    first->Show();
    EXPECT_EQ(Forms(), (QList<Form *>{second, first}));

    second->Unload();
    EXPECT_EQ(Forms(), (QList<Form *>{first}));
    first->Unload();
    EXPECT_TRUE(Forms().isEmpty());
    // The filter matches case-sensitively on ".Load", so "frmSecond.Unload" and other entries are
    // left out and only the two Load events remain.
    EXPECT_EQ(journal.filter(QStringLiteral(".Load")),
              (QStringList{"frmSecond.Load", "frmFirst.Load"}));
}

TEST_F(LifecycleTest, CancelInQueryUnloadOrUnloadKeepsTheFormLoadedAndShown)
{
    struct Case
    {
        qint16 queryUnloadCancel;
        qint16 unloadCancel;
        QStringList events;
    };
    // The first case refuses in QueryUnload, so Unload is never raised; the second refuses in
    // Unload with -1, which shows that any nonzero Cancel refuses, not just 1.
    const Case cases[] = {
        {1, 0, {"frmJournal.QueryUnload"}},
        {0, -1, {"frmJournal.QueryUnload", "frmJournal.Unload"}},
    };
    for (const Case &c : cases) {
        QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
        form->Show();
        // Clears the Load and Activate entries that Show wrote, so only the unload events are
        // compared.
        journal.clear();
        form->cancelQueryUnload = c.queryUnloadCancel;
        form->cancelUnload = c.unloadCancel;

        EXPECT_FALSE(form->Unload());
        // "nload" matches both "QueryUnload" and "Unload" but not "Load".
        EXPECT_EQ(journal.filter(QStringLiteral("nload")), c.events);
        EXPECT_TRUE(form->IsLoaded());
        EXPECT_TRUE(form->Visible());
        EXPECT_TRUE(Forms().contains(form.data()));

        form->cancelQueryUnload = 0;
        form->cancelUnload = 0;
        EXPECT_TRUE(form->Unload());
        // Unload() called from code reports vbFormCode as the mode.
        EXPECT_EQ(form->lastUnloadMode, vbFormCode);
        EXPECT_FALSE(Forms().contains(form.data()));
    }
}

TEST_F(LifecycleTest, ClosingTheWindowUnloadsThroughTheControlMenuMode)
{
    QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
    form->Show();
    form->cancelQueryUnload = 1;
    // A close request that QueryUnload cancels makes close() return false and leaves the form
    // loaded; the mode it reports is vbFormControlMenu.
    EXPECT_FALSE(WindowOf(*form)->close());
    EXPECT_EQ(form->lastUnloadMode, vbFormControlMenu);
    EXPECT_TRUE(form->IsLoaded());

    form->cancelQueryUnload = 0;
    EXPECT_TRUE(WindowOf(*form)->close());
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(LifecycleTest, UnloadedFormIsDestroyedOnceControlIsBackInTheEventLoop)
{
    QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
    form->Show();
    form->Unload();
    // Pumping events right after the unload must not destroy the form; it is gone only once
    // DrainEvents has run, and the QPointer turns null.
    DoEvents(); // as a handler pumping events would: the form must survive it
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->IsLoaded());
    DrainEvents();
    EXPECT_TRUE(form.isNull());
}

TEST_F(LifecycleTest, AFormThatUnloadsItselfInItsOwnHandlerCanGoOnRunningThere)
{
    QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
    form->Show();
    bool captionReadAfterUnload = false;
    // The handler runs inside the label's click. After unloading its own form and pumping events,
    // it still reads the label, which must still hold the form's caption; the form is destroyed
    // only after the handler has returned.
    QObject::connect(&form->lblTitle, &Control::Click, form, [&] {
        form->Unload();
        DoEvents();
        captionReadAfterUnload = form->lblTitle.Caption() == QStringLiteral("design");
    });
    ClickOn(form->lblTitle);
    EXPECT_TRUE(captionReadAfterUnload);
    DrainEvents();
    EXPECT_TRUE(form.isNull());
}

// ReleaseForm nulls the QPointer it is given, as the first expectation checks; the const copies go
// on watching both objects. The form that was never loaded is destroyed, while the shown one stays
// alive and listed.
TEST_F(LifecycleTest, ReleasingAHeldFormEndsItOnlyWhenItIsNotLoaded)
{
    QPointer<JournalForm> neverShown = new JournalForm;
    const QPointer<JournalForm> watchNeverShown = neverShown;
    QPointer<JournalForm> shown = new JournalForm;
    const QPointer<JournalForm> watchShown = shown;
    shown->Show();
    ReleaseForm(neverShown);
    ReleaseForm(shown);
    DrainEvents();
    EXPECT_TRUE(neverShown.isNull() && shown.isNull()) << "the holders let go";
    EXPECT_TRUE(watchNeverShown.isNull());
    ASSERT_FALSE(watchShown.isNull());
    EXPECT_TRUE(watchShown->IsLoaded()) << "a loaded form lives on in the loaded-forms list";
    EXPECT_EQ(Forms(), QList<Form *>{watchShown});
}

// A screen that shows a notice while it goes, as an activation handler may during a log-off.
class NoticeOnUnload : public Form
{
public:
    NoticeOnUnload() : Form(QStringLiteral("frmNoticeOnUnload")) {}

protected:
    // A new form is shown while this one unloads, so UnloadAllForms must also unload forms loaded
    // during its own pass, or frmNotice would be left behind.
    void Form_Unload(qint16 &) override { (new JournalForm(QStringLiteral("frmNotice")))->Show(); }
};

// The end of a session and of the program: no form may stay loaded, or the program never ends.
TEST_F(LifecycleTest, UnloadingEveryFormLeavesNoneButThoseThatRefuse)
{
    (new NoticeOnUnload)->Show();
    auto *holder = new JournalForm(QStringLiteral("frmHolder"), &journal);
    holder->Show();
    // Loaded without being shown, and set to refuse at Form_Unload rather than at QueryUnload.
    auto *refusing = new JournalForm(QStringLiteral("frmRefusing"), &journal);
    refusing->Load();
    refusing->cancelUnload = 1;

    ::UnloadAllForms();
    // Only the refusing form stays; frmNotice, loaded during the pass, is gone too. Once the
    // refusal is lifted, a second pass empties the list.
    EXPECT_EQ(Forms(), QList<Form *>{refusing});
    refusing->cancelUnload = 0;
    ::UnloadAllForms();
    EXPECT_TRUE(Forms().isEmpty());
}

// A dialog a screen holds goes with the screen, so that it never outlives it unanswered.
TEST_F(LifecycleTest, AHeldDialogIsUnloadedWithItsHolder)
{
    auto *screen = new JournalForm(QStringLiteral("frmScreen"), &journal);
    screen->Show();
    QPointer<JournalForm> dialog = new JournalForm(QStringLiteral("frmDialog"), &journal);
    // Hide loads the dialog without showing it, so it counts as loaded while the screen holds it.
    dialog->Hide();
    screen->HoldDialog(*dialog);
    QPointer<JournalForm> answered = new JournalForm(QStringLiteral("frmAnswered"), &journal);
    answered->Show();
    screen->HoldDialog(*answered);
    // This held form is unloaded before its holder, and the journal is cleared afterwards, so it
    // must not show up again when the screen goes.
    answered->Unload();

    journal.clear();
    EXPECT_TRUE(screen->Unload());
    EXPECT_TRUE(Forms().isEmpty());
    // The screen's QueryUnload and Unload come first, and only then the held dialog's.
    EXPECT_EQ(
        journal.filter(QStringLiteral("Unload")),
        (QStringList{QStringLiteral("frmScreen.QueryUnload"), QStringLiteral("frmScreen.Unload"),
                     QStringLiteral("frmDialog.QueryUnload"), QStringLiteral("frmDialog.Unload")}));
}

// DefaultInstance gives the same object on each call until that object is unloaded. Reaching it
// does not load it, and after the unload the next call gives a new instance with the design-time
// caption, not the one set at run time.
TEST_F(LifecycleTest, DefaultInstanceIsNotLoadedByAccessAndIsFreshAfterUnload)
{
    frmDefaultProbe &probe = DefaultInstance<frmDefaultProbe>();
    EXPECT_FALSE(probe.IsLoaded());
    EXPECT_EQ(&DefaultInstance<frmDefaultProbe>(), &probe);

    probe.Show();
    probe.lblTitle.setCaption(QStringLiteral("changed at run time"));
    probe.Unload();

    frmDefaultProbe &fresh = DefaultInstance<frmDefaultProbe>();
    EXPECT_NE(&fresh, &probe);
    EXPECT_FALSE(fresh.IsLoaded());
    EXPECT_EQ(fresh.lblTitle.Caption(), QStringLiteral("design"));
    fresh.Unload();
}

TEST_F(LifecycleTest, ModalShowReturnsOnlyAfterTheFormUnloadsOrHides)
{
    for (const bool unload : {true, false}) {
        QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
        bool visibleWhileWaiting = false;
        // A zero-delay timer fires inside the wait that Show(vbModal) starts. It records that the
        // form is visible during that wait, then ends the wait by unloading or by hiding the form.
        QTimer::singleShot(0, [&] {
            visibleWhileWaiting = form->Visible();
            if (unload)
                form->Unload();
            else
                form->Hide();
        });
        form->Show(vbModal);
        EXPECT_TRUE(visibleWhileWaiting);
        EXPECT_FALSE(form->Visible());
        // Hiding ends the modal wait but keeps the form loaded; unloading does not, hence the
        // second Unload to clean up after the hide case.
        EXPECT_EQ(form->IsLoaded(), !unload);
        form->Unload();
    }
}

TEST_F(LifecycleTest, ShowingAVisibleFormModallyRaisesError400)
{
    QPointer<JournalForm> form = new JournalForm;
    form->Show();
    try {
        form->Show(vbModal);
        FAIL() << "expected error 400";
    } catch (const ComError &error) {
        // Error 400 reaches the caller as a ComError whose number is VbError::FormAlreadyShown.
        EXPECT_EQ(error.number(), VbError::FormAlreadyShown);
    }
}

TEST_F(LifecycleTest, AnUnloadedFormCannotBeLoadedAgain)
{
    QPointer<JournalForm> form = new JournalForm;
    form->Load();
    form->Unload();
    // Once unloaded, an object cannot be loaded again; a new form is needed, as DefaultInstance
    // gives.
    EXPECT_THROW(form->Load(), ComError);
}

// The expected journal shows one switch for SetFocus followed by Hide: second is deactivated and
// first activated once, with no extra Activate or Deactivate pair.
TEST_F(LifecycleTest, ActivationMovesBetweenShownFormsAndHidingDeactivates)
{
    QPointer<JournalForm> first = new JournalForm(QStringLiteral("frmFirst"), &journal);
    QPointer<JournalForm> second = new JournalForm(QStringLiteral("frmSecond"), &journal);
    ShowActive(*first);
    ShowActive(*second);
    first->SetFocus();
    DrainEvents();
    second->Hide();
    DrainEvents();
    EXPECT_EQ(journal, (QStringList{"frmFirst.Load", "frmFirst.Activate", "frmSecond.Load",
                                    "frmFirst.Deactivate", "frmSecond.Activate",
                                    "frmSecond.Deactivate", "frmFirst.Activate"}));
}

// Hide on a form that is not loaded loads it and raises Load alone, without Activate.
TEST_F(LifecycleTest, HideLoadsAFormWithoutShowingIt)
{
    QPointer<JournalForm> form = new JournalForm(QStringLiteral("frmJournal"), &journal);
    form->Hide();
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(journal, QStringList{"frmJournal.Load"});
}

class TimerForm : public Form
{
public:
    TimerForm() : Form(QStringLiteral("frmTimer")), tmrPoll(this, QStringLiteral("tmrPoll"))
    {
        // The 10 ms interval is set before the form is loaded, so the timer is already set to tick
        // when Load starts it.
        tmrPoll.setInterval(10);
    }

    Timer tmrPoll;
};

// The timer runs only while three things hold: its form is loaded, Enabled is true and Interval is
// nonzero. An Interval of 0 stops it like disabling does, and unloading the form stops it too.
TEST_F(LifecycleTest, TimerCountsOnlyWhileItsFormIsLoadedEnabledAndGivenAnInterval)
{
    QPointer<TimerForm> form = new TimerForm;
    Timer &timer = form->tmrPoll;
    EXPECT_FALSE(timer.isRunning()) << "design state";
    form->Load();
    EXPECT_TRUE(timer.isRunning());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
    timer.setEnabled(true);
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(10);
    int ticks = 0;
    QObject::connect(&timer, &Timer::Elapsed, [&] { ++ticks; });
    // Waits, with qWaitFor's default timeout, until at least one Elapsed signal has arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
    form->Unload();
    EXPECT_FALSE(timer.isRunning());
}

class EntryForm : public Form
{
public:
    EntryForm() : Form(QStringLiteral("frmEntry")), txtName(this, QStringLiteral("txtName")) {}

    TextBox txtName;
};

// While the form is disabled, typed keys reach no control, yet the box's own Enabled property
// stays true. After the form is enabled again, the focus is set again before typing.
TEST_F(LifecycleTest, ADisabledFormTakesNoInputUntilEnabledAgain)
{
    QPointer<EntryForm> form = new EntryForm;
    ShowActive(*form);
    form->setEnabled(false);
    TypeText(form->txtName, QStringLiteral("abc"));
    EXPECT_EQ(form->txtName.Text(), QString());
    EXPECT_TRUE(form->txtName.Enabled());

    form->setEnabled(true);
    form->txtName.SetFocus();
    TypeText(form->txtName, QStringLiteral("abc"));
    EXPECT_EQ(form->txtName.Text(), QStringLiteral("abc"));
}

// The window keeps WindowStaysOnTopHint and stays shown both after the flag is turned on and after
// a later caption change.
TEST_F(LifecycleTest, AlwaysOnTopKeepsAShownFormShown)
{
    QPointer<EntryForm> form = new EntryForm;
    form->Show();
    form->setAlwaysOnTop(true);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(WindowOf(*form)->windowFlags() & Qt::WindowStaysOnTopHint);
    form->setCaption(QStringLiteral("Alarm"));
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(WindowOf(*form)->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Window lists read the title of every window; one without a caption is named after the program
// and still has no title bar. A caption gives the title bar the layer draws, never a window
// manager's (which would add buttons the form does not have); a control box adds its close box
// to it, which closes the window as the window manager's close does.
TEST_F(LifecycleTest, EveryWindowHasATitleAndOnlyACaptionGivesATitleBar)
{
    // Starts with no control box and no caption, so the window is frameless, its title falls back
    // to the application name, and no title bar is drawn.
    QPointer<JournalForm> form = new JournalForm;
    form->setControlBox(false);
    form->Show();
    QWidget *window = WindowOf(*form);
    // Gives "(none)" unless the window holds a visible TitleBar; otherwise gives that bar's
    // caption.
    const auto drawnTitle = [&window]() -> QString {
        const TitleBar *bar = window->findChild<TitleBar *>();
        return bar && bar->isVisible() ? bar->caption() : QStringLiteral("(none)");
    };
    EXPECT_EQ(window->windowTitle(), QCoreApplication::applicationName());
    EXPECT_FALSE(QCoreApplication::applicationName().isEmpty());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(drawnTitle(), QStringLiteral("(none)"));
    EXPECT_TRUE(form->Caption().isEmpty());

    form->setCaption(QStringLiteral("Alarm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Alarm"));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(drawnTitle(), QStringLiteral("Alarm"));

    // Gives the close box only when both the title bar and its close box are visible; otherwise
    // nullptr.
    const auto closeBox = [&window]() {
        const TitleBar *bar = window->findChild<TitleBar *>();
        return bar && bar->isVisible() && bar->closeBox()->isVisible() ? bar->closeBox() : nullptr;
    };
    EXPECT_EQ(closeBox(), nullptr);
    form->setControlBox(true);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(drawnTitle(), QStringLiteral("Alarm"));
    ASSERT_NE(closeBox(), nullptr);
    // The form's QueryUnload does not cancel, so the click unloads it, and after DrainEvents the
    // form is destroyed.
    closeBox()->click();
    DrainEvents();
    ASSERT_FALSE(form) << "the close box unloads a form that has no close answer";
    // A new form replaces the destroyed one to check that clearing a caption removes the drawn
    // title bar again.
    form = new JournalForm;
    form->setControlBox(false);
    form->Show();
    window = WindowOf(*form);

    form->setCaption(QString());
    EXPECT_EQ(window->windowTitle(), QCoreApplication::applicationName());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(drawnTitle(), QStringLiteral("(none)"));
}

} // namespace
