// A question that waits for the operator's answer keeps the screens disabled: were any other
// window of the program to cover it, toolbar and screens would stay grey with nothing to answer.
// So it stays in front of every other window, the error screens that are always on top
// included, whatever comes to the front after it. The offscreen platform stacks no windows: the
// order of the raises, and the window order the layer keeps, are what a test can see.
#include "ControlsTestHelpers.h"

#include "platform/controls/CommonDialog.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

using namespace ControlsTest;

namespace {

class PlainForm : public Form
{
public:
    explicit PlainForm(const QString &name) : Form(name)
    {
        SScmdClose.Move(100, 100, 1200, 600);
        connect(&SScmdClose, &Control::Click, this, [this] { ++closes; });
    }

    int activations = 0;
    int closes = 0;
    CommonDialog cdlHelp{this, QStringLiteral("cdlHelp")};
    SSCommand SScmdClose{this, QStringLiteral("SScmdClose")};

protected:
    void Form_Activate() override { ++activations; }
};

// Notes the top-level windows in the order they are raised (forms by their name, other windows
// by their class).
class RaiseRecorder : public QObject
{
public:
    RaiseRecorder() { qApp->installEventFilter(this); }
    ~RaiseRecorder() override { qApp->removeEventFilter(this); }
    QString last() const { return m_raises.isEmpty() ? QString() : m_raises.last(); }
    QStringList raises() const { return m_raises; }
    void forget() { m_raises.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::ZOrderChange && widget && widget->isWindow())
            m_raises.append(widget->objectName().isEmpty()
                                ? QString::fromLatin1(widget->metaObject()->className())
                                : widget->objectName());
        return false;
    }

private:
    QStringList m_raises;
};

class QuestionInFrontTest : public FormsFixture
{
protected:
    // A full screen without a title bar.
    static QPointer<PlainForm> screen(const char *name)
    {
        QPointer<PlainForm> form = new PlainForm(QString::fromLatin1(name));
        form->setBorderStyle(vbFixedDialog);
        form->setControlBox(false);
        WindowOf(*form)->setObjectName(form->Name());
        return form;
    }
    // The level-1 error list: a titled dialog that keeps itself on top.
    static QPointer<PlainForm> errorList()
    {
        QPointer<PlainForm> form = screen("frmList");
        form->setCaption(QStringLiteral("Errors"));
        return form;
    }
    // A message box asked without a title.
    static QPointer<PlainForm> question()
    {
        QPointer<PlainForm> form = screen("frmQuestion");
        form->setWaitsForAnswer(true);
        return form;
    }

    static QStringList windowOrder()
    {
        QStringList names;
        for (const Form *form : FormsInWindowOrder())
            names.append(form->Name());
        return names;
    }
};

TEST_F(QuestionInFrontTest, EachKindOfFormTellsTheDesktopWhereItStays)
{
    const struct
    {
        const char *what;
        std::function<QPointer<PlainForm>()> make;
        bool dialog;
        bool onTop;
    } cases[] = {
        {"screen", [] { return screen("frmScreen"); }, false, false},
        {"screen kept on top",
         [] {
             QPointer<PlainForm> form = screen("frmAlarm");
             form->setAlwaysOnTop(true);
             return form;
         },
         false, true},
        {"question without a title", [] { return question(); }, true, true},
        {"dialog with a title", [] { return errorList(); }, true, true},
    };
    for (const auto &c : cases) {
        QPointer<PlainForm> form = c.make();
        form->Show();
        const QWidget *window = WindowOf(*form);
        EXPECT_EQ(window->windowType() == Qt::Dialog, c.dialog) << c.what;
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop) << c.what;
        form->Unload();
        DrainEvents();
    }
}

// At the start after a failed LIS port: the error list is up and keeps itself on top, then the
// question about the previous session comes; the operator clicks the screen behind, a screen
// comes to the front, the list gets its next line.
TEST_F(QuestionInFrontTest, AQuestionStaysInFrontOfWhateverComesToTheFrontAfterIt)
{
    QPointer<PlainForm> home = screen("frmHome");
    QPointer<PlainForm> toolbar = screen("frmToolBar");
    QPointer<PlainForm> list = errorList();
    home->Show();
    toolbar->Show();
    list->Show();
    list->setAlwaysOnTop(true);
    QPointer<PlainForm> asked = question();
    asked->Show();
    EXPECT_EQ(windowOrder(), QStringList({"frmHome", "frmToolBar", "frmList", "frmQuestion"}));

    RaiseRecorder recorder;
    QPointer<PlainForm> later = screen("frmLater");
    const struct
    {
        const char *what;
        std::function<void()> act;
    } steps[] = {
        {"a click on the screen",
         [&] {
             WindowOf(*home)->activateWindow();
         }},
        {"the screen brought to the front",
         [&] {
             home->ZOrder(0);
         }},
        {"a screen shown later",
         [&] {
             later->Show();
         }},
        {"the list's next line",
         [&] {
             list->setAlwaysOnTop(true);
         }},
        {"the list brought to the front",
         [&] {
             list->ZOrder(0);
         }},
        {"a click on the list",
         [&] {
             WindowOf(*list)->activateWindow();
         }},
        {"the list's help",
         [&] {
             list->cdlHelp.ShowHelp();
         }},
    };
    for (const auto &step : steps) {
        recorder.forget();
        step.act();
        DrainEvents();
        EXPECT_EQ(recorder.last(), QStringLiteral("frmQuestion"))
            << step.what << ": " << recorder.raises().join(' ').toStdString();
        ASSERT_FALSE(windowOrder().isEmpty());
        EXPECT_EQ(windowOrder().last(), QStringLiteral("frmQuestion")) << step.what;
        const QStringList order = windowOrder();
        EXPECT_LT(order.indexOf("frmHome"), order.indexOf("frmList")) << step.what;
    }

    // Answered, it leaves the window order; the list is in front again.
    asked->Unload();
    DrainEvents();
    EXPECT_EQ(windowOrder().last(), QStringLiteral("frmList"));
}

// A click on a screen that the question keeps disabled does not take the keyboard from the
// question: the question becomes the active window, and the screen is not activated.
TEST_F(QuestionInFrontTest, AClickOnADisabledScreenHandsTheKeyboardToTheQuestion)
{
    QPointer<PlainForm> home = screen("frmHome");
    ShowActive(*home);
    home->setEnabled(false);
    QPointer<PlainForm> asked = question();
    ShowActive(*asked);
    const int activationsBefore = home->activations;

    WindowOf(*home)->activateWindow();
    DrainEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(*asked)->windowHandle());
    EXPECT_EQ(home->activations, activationsBefore);

    // Once answered, the screen takes the click as usual.
    asked->Unload();
    home->setEnabled(true);
    DrainEvents();
    WindowOf(*home)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WindowOf(*home)));
    EXPECT_GT(home->activations, activationsBefore);
}

} // namespace

namespace {

QWindow *HandleOf(const Form &form)
{
    return WindowOf(form)->windowHandle();
}

// A question belongs to the screen it covers, so that any window manager keeps it above that
// screen. The error list belongs to no window: owned by a question, the desktop would keep it
// above the question.
TEST_F(QuestionInFrontTest, AQuestionIsOwnedByTheScreenItCoversAndTheErrorListByNoWindow)
{
    QPointer<PlainForm> home = screen("frmHome");
    ShowActive(*home);
    QPointer<PlainForm> list = errorList();
    list->setAlwaysOnTop(true);
    list->Show();
    QPointer<PlainForm> asked = question();
    asked->Show();
    EXPECT_EQ(HandleOf(*asked)->transientParent(), HandleOf(*home));

    EXPECT_EQ(HandleOf(*list)->transientParent(), nullptr);

    // Shown again while the question is the active window, the list stays nobody's.
    list->Hide();
    list->Show();
    EXPECT_EQ(HandleOf(*list)->transientParent(), nullptr);

    // A message of a dialog that holds the screens belongs to the screen as well.
    QPointer<PlainForm> message = screen("frmMessage");
    message->setWaitsForAnswer(true);
    message->Show();
    EXPECT_EQ(HandleOf(*message)->transientParent(), HandleOf(*home));
}

// The window that closes hands the keyboard on: an answered question to the screen it covered,
// the error list clicked meanwhile to the question still in front.
TEST_F(QuestionInFrontTest, TheKeyboardGoesBackToTheQuestionOrTheScreenItCovered)
{
    QPointer<PlainForm> home = screen("frmHome");
    ShowActive(*home);
    QPointer<PlainForm> list = errorList();
    list->setAlwaysOnTop(true);
    list->Show();
    home->setEnabled(false);
    QPointer<PlainForm> asked = question();
    ShowActive(*asked);

    WindowOf(*list)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WindowOf(*list)));
    list->Hide();
    DrainEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), HandleOf(*asked));

    home->setEnabled(true);
    asked->Unload();
    DrainEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), HandleOf(*home));
}

// A notice over a screen that stays usable takes no keyboard, even on a platform that gives it
// to every window shown (as this one does): the keys go on into the screen while the notice
// stays in front, and a click on its button answers it.
TEST_F(QuestionInFrontTest, ANoticeThatTakesNoKeyboardLeavesItWithTheScreenBeneath)
{
    QPointer<PlainForm> kits = screen("frmKits");
    TextBox box(kits, QStringLiteral("txtCode"));
    box.Move(100, 1000, 2000, 400);
    ShowActive(*kits);
    Focus(box);
    const int activationsBefore = kits->activations;

    QPointer<PlainForm> notice = question();
    notice->setTakesKeyboard(false);
    notice->Show();
    DrainEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), HandleOf(*kits));
    EXPECT_TRUE(HasFocus(box));
    EXPECT_EQ(windowOrder().last(), QStringLiteral("frmQuestion"));
    TypeText(box, QStringLiteral("TSH"));
    EXPECT_EQ(box.Text(), QStringLiteral("TSH"));

    notice->ZOrder(0);
    WindowOf(*notice)->activateWindow();
    DrainEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), HandleOf(*kits)) << "brought or clicked to the front";
    EXPECT_EQ(kits->activations, activationsBefore) << "the screen never stopped being active";
    ClickOn(notice->SScmdClose);
    EXPECT_EQ(notice->closes, 1);
}

// A form shown modally holds every other form but those always on top: the error list's buttons
// keep working while a notice waits for its OK. The forms it held are enabled again after it.
TEST_F(QuestionInFrontTest, AModalNoticeHoldsTheScreensButNotTheErrorList)
{
    QPointer<PlainForm> home = screen("frmHome");
    QPointer<PlainForm> toolbar = screen("frmToolBar");
    home->Show();
    toolbar->Show();
    QPointer<PlainForm> list = errorList();
    list->setAlwaysOnTop(true);
    list->Show();
    QPointer<PlainForm> notice = question();

    bool checked = false;
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_FALSE(home->Enabled());
        EXPECT_FALSE(toolbar->Enabled());
        EXPECT_TRUE(list->Enabled());
        EXPECT_EQ(QApplication::activeModalWidget(), WindowOf(*notice));
        // A click as the window system delivers it: a window the notice blocked would drop it.
        const QWidget *close = WidgetOf(list->SScmdClose);
        const QPoint at = close->mapTo(WindowOf(*list), close->rect().center());
        QTest::mouseClick(HandleOf(*list), Qt::LeftButton, Qt::NoModifier, at);
        DrainEvents();
        EXPECT_EQ(list->closes, 1);
        notice->Unload();
    });
    notice->Show(vbModal);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(home->Enabled());
    EXPECT_TRUE(toolbar->Enabled());
}

} // namespace

namespace {

// The error list comes up while a notice holds the screens, shown and then put on top as the
// error screens put themselves, and stays up after the notice's answer: it is no question, so
// the screens the program enables again, and one shown beneath the notice meanwhile, take input
// at once instead of staying grey behind the list until it is cleared.
TEST_F(QuestionInFrontTest, TheErrorListShownUnderANoticeHoldsNoScreenOnceItIsOnTop)
{
    QPointer<PlainForm> home = screen("frmHome");
    QPointer<PlainForm> toolbar = screen("frmToolBar");
    home->Show();
    toolbar->Show();
    QPointer<PlainForm> later = screen("frmLater");
    QPointer<PlainForm> list = errorList();
    QPointer<PlainForm> notice = question();

    home->setEnabled(false);
    toolbar->setEnabled(false);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        checked = true;
        list->Show();
        list->setAlwaysOnTop(true);
        later->Show();
        EXPECT_FALSE(later->Enabled()) << "a screen shown under the notice comes up beneath it";
        EXPECT_TRUE(list->Enabled());
        notice->Unload();
    });
    notice->Show(vbModal);
    ASSERT_TRUE(checked);
    home->setEnabled(true);
    toolbar->setEnabled(true);
    DrainEvents();

    EXPECT_TRUE(list->Visible());
    for (const PlainForm *form : {home.data(), toolbar.data(), later.data()})
        EXPECT_TRUE(form->Enabled()) << form->Name().toStdString();
}

} // namespace

namespace {

// The answer of a dialog that holds the screens asks the next question over them (the log's
// notice that the range chosen holds nothing): a screen that came up beneath the dialog stays
// held with the others until that question is answered, instead of taking input beneath it.
TEST_F(QuestionInFrontTest, AScreenHeldByADialogStaysHeldByTheQuestionItsAnswerAsks)
{
    QPointer<PlainForm> home = screen("frmHome");
    home->Show();
    home->setEnabled(false);
    QPointer<PlainForm> range = question();
    range->Show();
    QPointer<PlainForm> later = screen("frmLater");
    later->Show();
    ASSERT_FALSE(later->Enabled());

    QPointer<PlainForm> notice = question();
    QObject::connect(&range->SScmdClose, &Control::Click, range, [&] {
        notice->Show();
        range->Unload();
    });
    ClickOn(range->SScmdClose);
    EXPECT_TRUE(notice->Visible());
    EXPECT_FALSE(later->Enabled());
    EXPECT_FALSE(home->Enabled());

    notice->Unload();
    home->setEnabled(true);
    DrainEvents();
    EXPECT_TRUE(later->Enabled());
    EXPECT_TRUE(home->Enabled());
}

} // namespace
