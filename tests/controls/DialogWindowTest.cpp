// A dialog with a title bar belongs to the screen it opens over, as a message box does: the
// desktop keeps it above that screen and out of the task bar. Other forms are windows of their
// own.
#include "ControlsTestHelpers.h"

#include <QPointer>
#include <QWindow>

using namespace ControlsTest;

namespace {

class PlainForm : public Form
{
public:
    explicit PlainForm(const QString &name) : Form(name) {}
};

class DialogWindowTest : public FormsFixture
{};

TEST_F(DialogWindowTest, OnlyTitledFixedDialogsAreDialogsOfTheActiveScreen)
{
    QPointer<PlainForm> screen = new PlainForm(QStringLiteral("frmScreen"));
    screen->setBorderStyle(vbFixedDialog);
    screen->setControlBox(false);
    screen->Show();
    const struct
    {
        const char *what;
        qint16 borderStyle;
        bool controlBox;
        const char *caption;
        bool dialog;
    } cases[] = {
        {"message box", vbFixedDialog, false, "Question", true},
        {"dialog with a close box", vbFixedDialog, true, "", true},
        {"main screen without a title bar", vbFixedDialog, false, "", false},
        {"fixed single window", vbFixedSingle, true, "About", false},
        {"sizable window", vbSizable, true, "Log", false},
    };
    for (const auto &c : cases) {
        QPointer<PlainForm> form = new PlainForm(QStringLiteral("frmShown"));
        form->setBorderStyle(c.borderStyle);
        form->setControlBox(c.controlBox);
        form->setCaption(QString::fromLatin1(c.caption));
        form->Show();
        QWidget *window = WindowOf(*form);
        EXPECT_EQ(window->windowType() == Qt::Dialog, c.dialog) << c.what;
        if (c.dialog) {
            ASSERT_NE(window->windowHandle(), nullptr) << c.what;
            EXPECT_EQ(window->windowHandle()->transientParent(), WindowOf(*screen)->windowHandle())
                << c.what;
        }
        form->Unload();
        DrainEvents();
    }
}

// The session start asks its question over the start-up screen, hides that screen and brings
// up the session's screens: the question must stay above them, where the operator can answer it.
TEST_F(DialogWindowTest, AScreenShownLaterKeepsAQuestionWhoseScreenHasGoneAboveIt)
{
    const auto screenNamed = [](const char *name) {
        QPointer<PlainForm> form = new PlainForm(QString::fromLatin1(name));
        form->setBorderStyle(vbFixedDialog);
        form->setControlBox(false);
        return form;
    };
    QPointer<PlainForm> stays = screenNamed("frmStays");
    stays->Show();
    QPointer<PlainForm> notice = new PlainForm(QStringLiteral("frmNotice"));
    notice->setBorderStyle(vbFixedDialog);
    notice->setCaption(QStringLiteral("Notice"));
    notice->Show();
    QPointer<PlainForm> startup = screenNamed("frmStartup");
    startup->Show();
    // A message box without a title bar is no dialog of its screen, yet waits for an answer.
    QPointer<PlainForm> question = screenNamed("frmQuestion");
    question->setWaitsForAnswer(true);
    question->Show();

    startup->Hide();
    QPointer<PlainForm> screen = screenNamed("frmScreen");
    screen->Show();

    EXPECT_EQ(WindowOf(*question)->windowHandle()->transientParent(),
              WindowOf(*screen)->windowHandle());
    // A notice whose screen is still there stays with that screen.
    EXPECT_EQ(WindowOf(*notice)->windowHandle()->transientParent(),
              WindowOf(*stays)->windowHandle());
    // So does a screen brought to the front.
    screen->Hide();
    stays->ZOrder(0);
    EXPECT_EQ(WindowOf(*question)->windowHandle()->transientParent(),
              WindowOf(*stays)->windowHandle());
    for (PlainForm *form :
         {question.data(), notice.data(), stays.data(), screen.data(), startup.data()})
        form->Unload();
    DrainEvents();
}

} // namespace
