// A click is the press and the release of a button in one window, on one enabled control. The
// halves are sent here as the window system delivers them: to the window under the mouse, at a
// point of the screen. A question that closes between them (answered, or timed out) leaves the
// screen beneath under the mouse; what is left of the click is not the screen's.
#include "ControlsTestHelpers.h"

#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

using namespace ControlsTest;

namespace {

// A screen with a panel that acts on a click, and the question shown over it.
class PanelScreen : public Form
{
public:
    PanelScreen()
        : Form(QStringLiteral("frmScreen")), SSpnlAction(this, QStringLiteral("SSpnlAction")),
          lblNote(this, QStringLiteral("lblNote"))
    {
        setBorderStyle(vbBSNone);
        Move(0, 0, 9000, 6000);
        SSpnlAction.Move(3000, 2000, 3000, 1500);
        lblNote.Move(300, 300, 2000, 400);
        connect(&SSpnlAction, &Control::Click, this, [this] { ++clicks; });
        connect(&SSpnlAction, &Control::MouseDown, this, [this] { ++presses; });
        connect(&SSpnlAction, &Control::DblClick, this, [this] { ++doubleClicks; });
        connect(&lblNote, &Control::Click, this, [this] { ++clicks; });
    }

    SSPanel SSpnlAction;
    Label lblNote;
    int clicks = 0;
    int presses = 0;
    int doubleClicks = 0;
};

class Question : public Form
{
public:
    Question() : Form(QStringLiteral("frmQuestion")), SScmdYes(this, QStringLiteral("SScmdYes"))
    {
        setBorderStyle(vbFixedDialog);
        setControlBox(false);
        setWaitsForAnswer(true);
        Move(2500, 1500, 4000, 2500);
        SScmdYes.Move(500, 500, 3000, 1500);
        connect(&SScmdYes, &Control::Click, this, [this] { ++answers; });
    }

    SSCommand SScmdYes;
    int answers = 0;
};

QPoint ScreenPointOf(const Control &control)
{
    const QWidget *widget = WidgetOf(control);
    return widget->mapToGlobal(widget->rect().center());
}

void SendMouse(QEvent::Type type, Form &form, const QPoint &global)
{
    QWindow *window = WindowOf(form)->windowHandle();
    const QPoint at = window->mapFromGlobal(global);
    if (type == QEvent::MouseButtonPress) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    } else if (type == QEvent::MouseButtonRelease) {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    } else {
        // What the window system adds to the press of a second click soon after a first.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &doubleClick);
    }
    DrainEvents();
}

class ClickOwnerTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        screen = new PanelScreen;
        screen->Show();
        question = new Question;
        question->Show();
        DrainEvents();
    }

    QPointer<PanelScreen> screen;
    QPointer<Question> question;
};

// The panel lies under the question's button: a whole click on the screen reaches it, and so
// does one on the question's button reach the question.
TEST_F(ClickOwnerTest, AWholeClickActsWhereItWasMade)
{
    question->Hide();
    const QPoint panel = ScreenPointOf(screen->SSpnlAction);
    SendMouse(QEvent::MouseButtonPress, *screen, panel);
    SendMouse(QEvent::MouseButtonRelease, *screen, panel);
    EXPECT_EQ(screen->clicks, 1);

    question->Show();
    DrainEvents();
    const QPoint yes = ScreenPointOf(question->SScmdYes);
    SendMouse(QEvent::MouseButtonPress, *question, yes);
    SendMouse(QEvent::MouseButtonRelease, *question, yes);
    EXPECT_EQ(question->answers, 1);
    EXPECT_EQ(screen->clicks, 1);
}

// The question closes between the press on its button and the release, as a time-out or an
// answer closes it: the release comes to the screen now under the mouse, on the panel, and is
// dropped there, and so is a double click whose first click was the question's.
TEST_F(ClickOwnerTest, TheRestOfAClickBegunOnAQuestionThatClosedIsNotTheScreens)
{
    const struct
    {
        const char *how;
        std::function<void()> close;
    } closings[] = {
        {"unloaded",
         [this] {
             question->Unload();
         }},
        {"hidden",
         [this] {
             question->Hide();
         }},
    };
    for (const auto &closing : closings) {
        if (!question) {
            question = new Question;
            question->Show();
        }
        question->Show();
        DrainEvents();
        const QPoint yes = ScreenPointOf(question->SScmdYes);
        const QPoint panel = ScreenPointOf(screen->SSpnlAction);
        SendMouse(QEvent::MouseButtonPress, *question, yes);
        closing.close();
        DrainEvents();
        SendMouse(QEvent::MouseButtonRelease, *screen, panel);
        EXPECT_EQ(screen->clicks, 0) << closing.how;
        // The second click of a double click lands on the screen: a click of its own there,
        // but no double click.
        SendMouse(QEvent::MouseButtonPress, *screen, panel);
        SendMouse(QEvent::MouseButtonDblClick, *screen, panel);
        SendMouse(QEvent::MouseButtonRelease, *screen, panel);
        EXPECT_EQ(screen->doubleClicks, 0) << closing.how;
        EXPECT_EQ(screen->clicks, 1) << closing.how;
        // A double click made whole on the screen is its own.
        SendMouse(QEvent::MouseButtonPress, *screen, panel);
        SendMouse(QEvent::MouseButtonDblClick, *screen, panel);
        SendMouse(QEvent::MouseButtonRelease, *screen, panel);
        EXPECT_EQ(screen->doubleClicks, 1) << closing.how;
        screen->clicks = 0;
        screen->doubleClicks = 0;
    }
}

// The window system may deliver a press to a window that left the screen just before (a
// question answered by a key, or timed out, as the mouse went down on it): the press is not the
// question's, so its button is not answered by the release that follows there, and the release
// is not the screen's beneath either.
TEST_F(ClickOwnerTest, APressOnAWindowNoLongerOnViewIsNoOnesClick)
{
    const QPoint yes = ScreenPointOf(question->SScmdYes);
    const QPoint panel = ScreenPointOf(screen->SSpnlAction);
    question->Hide();
    DrainEvents();
    ASSERT_FALSE(WindowOf(*question)->windowHandle()->isVisible());

    SendMouse(QEvent::MouseButtonPress, *question, yes);
    SendMouse(QEvent::MouseButtonRelease, *question, yes);
    EXPECT_EQ(question->answers, 0);

    SendMouse(QEvent::MouseButtonPress, *question, yes);
    SendMouse(QEvent::MouseButtonRelease, *screen, panel);
    EXPECT_EQ(screen->clicks, 0);
    EXPECT_EQ(question->answers, 0);

    // The next click made whole on the screen is its own.
    SendMouse(QEvent::MouseButtonPress, *screen, panel);
    SendMouse(QEvent::MouseButtonRelease, *screen, panel);
    EXPECT_EQ(screen->clicks, 1);
}

// A press on a screen that a question holds disabled does nothing, and the release that comes
// after the answer enabled the screen again does nothing either: the press was not the panel's.
TEST_F(ClickOwnerTest, AReleaseAfterTheAnswerDoesNotFinishAPressOnTheDisabledScreen)
{
    screen->setEnabled(false);
    const QPoint panel = ScreenPointOf(screen->SSpnlAction);
    SendMouse(QEvent::MouseButtonPress, *screen, panel);
    EXPECT_EQ(screen->presses, 0);
    question->Unload();
    screen->setEnabled(true);
    DrainEvents();
    SendMouse(QEvent::MouseButtonRelease, *screen, panel);
    EXPECT_EQ(screen->clicks, 0);
}

// No disabled control acts on a click, whether it or the form holding it is disabled: not the
// panel, not the label (a column header is one of them).
TEST_F(ClickOwnerTest, ADisabledControlTakesNoClick)
{
    question->Unload();
    const struct
    {
        const char *what;
        std::function<void(bool)> enable;
        Control *control;
    } cases[] = {
        {"panel disabled", [this](bool on) { screen->SSpnlAction.setEnabled(on); },
         &screen->SSpnlAction},
        {"label disabled", [this](bool on) { screen->lblNote.setEnabled(on); }, &screen->lblNote},
        {"form disabled under a panel", [this](bool on) { screen->setEnabled(on); },
         &screen->SSpnlAction},
        {"form disabled under a label", [this](bool on) { screen->setEnabled(on); },
         &screen->lblNote},
    };
    for (const auto &c : cases) {
        c.enable(false);
        ClickOn(*c.control);
        QTest::mouseDClick(WidgetOf(*c.control), Qt::LeftButton);
        DrainEvents();
        EXPECT_EQ(screen->clicks, 0) << c.what;
        EXPECT_EQ(screen->presses, 0) << c.what;
        EXPECT_EQ(screen->doubleClicks, 0) << c.what;
        c.enable(true);
        ClickOn(*c.control);
        EXPECT_EQ(screen->clicks, 1) << c.what << ", enabled again";
        screen->clicks = 0;
        screen->presses = 0;
    }
}

} // namespace
