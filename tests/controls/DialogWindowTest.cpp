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

} // namespace
