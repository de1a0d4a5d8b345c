// What a window manager does to a window never takes a form away without the program's own
// answer: its close (a close box, Alt+F4, a close request) presses the form's close answer, as
// Esc does, or is refused; only a form with a control box and no answer of its own is unloaded,
// through Form_QueryUnload. A minimise, maximise or full screen is undone, and a question in
// front keeps the keyboard.
#include "ControlsTestHelpers.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

#include <QPointer>
#include <functional>

using namespace ControlsTest;

namespace {

// A question: a note, Yes and No; its answer unloads it, as a message box's does. What it
// does goes into the test's journal, which outlives it.
class AskingForm : public Form
{
public:
    explicit AskingForm(QStringList &journal)
        : Form(QStringLiteral("frmAsking")), txtNote(this, QStringLiteral("txtNote")),
          SScmdYes(this, QStringLiteral("SScmdYes")), SScmdNo(this, QStringLiteral("SScmdNo")),
          m_journal(journal)
    {
        setBorderStyle(vbFixedDialog);
        setControlBox(false);
        setWaitsForAnswer(true);
        Move(3000, 3000, 6000, 3000);
        SScmdYes.Move(600, 1200, 1500, 600);
        SScmdNo.Move(2400, 1200, 1500, 600);
        for (SSCommand *button : {&SScmdYes, &SScmdNo}) {
            connect(button, &Control::Click, this, [this, button] {
                m_journal.append(button->Name());
                Unload();
            });
        }
    }

    TextBox txtNote;
    SSCommand SScmdYes;
    SSCommand SScmdNo;
    qint16 refuseUnload = 0;

protected:
    void Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode) override
    {
        m_journal.append(UnloadMode == vbFormControlMenu ? QStringLiteral("QueryUnload close box")
                                                         : QStringLiteral("QueryUnload code"));
        Cancel = refuseUnload;
    }

private:
    QStringList &m_journal;
};

// A screen: full width, no title bar, no control box, no answer.
QPointer<Form> ShowScreen()
{
    QPointer<Form> screen = new Form(QStringLiteral("frmScreen"));
    screen->setBorderStyle(vbFixedDialog);
    screen->setControlBox(false);
    screen->Move(0, 0, 15360, 11520);
    ShowActive(*screen);
    return screen;
}

class WindowManagerTest : public FormsFixture
{};

// The close of the window manager, as the widget of the window sees it.
bool CloseFromOutside(Form &form)
{
    const bool closed = WindowOf(form)->close();
    DrainEvents();
    return closed;
}

TEST_F(WindowManagerTest, ACloseIsAnsweredByTheFormsCloseAnswerOrRefused)
{
    struct Case
    {
        const char *what;
        std::function<void(AskingForm &)> prepare;
        QStringList journal;
        bool loadedAfter;
    };
    const Case cases[] = {
        {"a question that names No",
         [](AskingForm &form) { form.setCloseAnswer(&form.SScmdNo); },
         {"SScmdNo", "QueryUnload code"},
         false},
        {"its No hidden",
         [](AskingForm &form) {
             form.setCloseAnswer(&form.SScmdNo);
             form.SScmdNo.setVisible(false);
         },
         {},
         true},
        {"the question held disabled while a notice of its own is up",
         [](AskingForm &form) {
             form.setCloseAnswer(&form.SScmdNo);
             form.setEnabled(false);
         },
         {},
         true},
        {"a form without an answer or a control box", [](AskingForm &) {}, {}, true},
        {"a control box and no answer",
         [](AskingForm &form) { form.setControlBox(true); },
         {"QueryUnload close box"},
         false},
        {"a control box whose Form_QueryUnload cancels",
         [](AskingForm &form) {
             form.setControlBox(true);
             form.refuseUnload = 1;
         },
         {"QueryUnload close box"},
         true},
        {"a control box and an answer",
         [](AskingForm &form) {
             form.setControlBox(true);
             form.setCloseAnswer(&form.SScmdYes);
         },
         {"SScmdYes", "QueryUnload code"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<Form> screen = ShowScreen();
        QStringList journal;
        QPointer<AskingForm> form = new AskingForm(journal);
        c.prepare(*form);
        form->Show();
        DrainEvents();
        CloseFromOutside(*form);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(form && form->IsLoaded() && form->Visible(), c.loadedAfter);
        EXPECT_TRUE(screen->IsLoaded() && screen->Visible()) << "the screen behind stays";
        if (form)
            form->refuseUnload = 0;
        UnloadFormsAndDrain();
    }
}

TEST_F(WindowManagerTest, EscPressesTheCancelButtonElseTheCloseAnswer)
{
    struct Case
    {
        const char *what;
        std::function<void(AskingForm &)> prepare;
        QStringList pressed;
    };
    const Case cases[] = {
        {"No named, no Cancel button",
         [](AskingForm &f) { f.setCloseAnswer(&f.SScmdNo); },
         {"SScmdNo", "QueryUnload code"}},
        {"a Cancel button beside the answer",
         [](AskingForm &f) {
             f.setCloseAnswer(&f.SScmdNo);
             f.SScmdYes.setCancel(true);
         },
         {"SScmdYes", "QueryUnload code"}},
        {"a Cancel button that is disabled",
         [](AskingForm &f) {
             f.setCloseAnswer(&f.SScmdNo);
             f.SScmdYes.setCancel(true);
             f.SScmdYes.setEnabled(false);
         },
         {"SScmdNo", "QueryUnload code"}},
        {"the answer disabled",
         [](AskingForm &f) {
             f.setCloseAnswer(&f.SScmdNo);
             f.SScmdNo.setEnabled(false);
         },
         {}},
        {"nothing named", [](AskingForm &) {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList pressed;
        QPointer<AskingForm> form = new AskingForm(pressed);
        c.prepare(*form);
        ShowActive(*form);
        Focus(form->txtNote);
        PressKey(form->txtNote, Qt::Key_Escape);
        DrainEvents();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(form && form->IsLoaded(), c.pressed.isEmpty()) << "an answer unloads it";
        UnloadFormsAndDrain();
    }
}

// Whether the window manager minimised the windows of a question and its screen, or made one of
// them larger: each is put back where it was, and the question has the keyboard again.
TEST_F(WindowManagerTest, AMinimisedOrEnlargedWindowIsPutBack)
{
    const struct
    {
        const char *what;
        Qt::WindowState state;
    } cases[] = {
        {"minimised", Qt::WindowMinimized},
        {"maximised", Qt::WindowMaximized},
        {"full screen", Qt::WindowFullScreen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<Form> screen = ShowScreen();
        screen->setEnabled(false);
        QStringList journal;
        QPointer<AskingForm> question = new AskingForm(journal);
        question->setCloseAnswer(&question->SScmdNo);
        ShowActive(*question);
        const QRect questionPlace = WindowOf(*question)->geometry();
        const QRect screenPlace = WindowOf(*screen)->geometry();

        for (Form *form : {static_cast<Form *>(question), static_cast<Form *>(screen)})
            WindowOf(*form)->setWindowState(c.state);
        DrainEvents();

        for (Form *form : {static_cast<Form *>(question), static_cast<Form *>(screen)}) {
            EXPECT_EQ(WindowOf(*form)->windowState(), Qt::WindowNoState)
                << form->Name().toStdString();
            EXPECT_TRUE(form->IsLoaded() && form->Visible()) << form->Name().toStdString();
        }
        EXPECT_EQ(WindowOf(*question)->geometry(), questionPlace);
        EXPECT_EQ(WindowOf(*screen)->geometry(), screenPlace);
        EXPECT_EQ(QApplication::activeWindow(), WindowOf(*question));
        EXPECT_EQ(FormsInWindowOrder().last(), question.data());
        EXPECT_TRUE(journal.isEmpty()) << "nothing answered the question";
        UnloadFormsAndDrain();
    }
}

} // namespace
