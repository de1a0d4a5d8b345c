// The help dialog control and the shipped help file it opens.
#include "components/ComError.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/CommonDialog.h"
#include "platform/controls/HelpWindow.h"
#include "platform/controls/Screen.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <functional>

namespace {

// The resource directory macro joins the path by literal concatenation, so the file's location is
// fixed when the test is built.
const QString ShippedHelpFile = QStringLiteral(TESSARYN_TEST_RESOURCE_DIR "/help/en/index.html");

// A bare form that only hosts the CommonDialog, so the help control can be tested apart from the
// program's screens.
class HelpForm final : public Form
{
public:
    HelpForm() : Form(QStringLiteral("frmHelpHost")), cdlHelp(this, QStringLiteral("cdlHelp")) {}
    CommonDialog cdlHelp;
};

class HelpDialogTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new HelpForm;
        form->Load();
    }

    // QPointer turns null if the form is destroyed, so it never dangles.
    QPointer<HelpForm> form;

    // Help windows are top-level widgets, so they are found by type among the application's
    // top-level widgets, and only the visible ones count.
    static QList<HelpWindow *> visibleHelpWindows()
    {
        QList<HelpWindow *> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *help = qobject_cast<HelpWindow *>(window); help && help->isVisible())
                windows.append(help);
        }
        return windows;
    }
};

TEST_F(HelpDialogTest, ATopicOpensAtItsAnchorAndContentsAtTheContents)
{
    CommonDialog &help = form->cdlHelp;
    help.setHelpFile(ShippedHelpFile);
    struct Case
    {
        qint16 command;
        qint32 context;
        const char *fragment;
    };
    // The contents command ignores the context: with 23 it still opens at the contents anchor. The
    // context command opens at topic-N.
    const Case cases[] = {
        {cdlHelpContext, 23, "topic-23"},
        {cdlHelpContents, 23, "contents"},
        {cdlHelpContext, 1, "topic-1"},
    };
    for (const Case &c : cases) {
        help.setHelpCommand(c.command);
        help.setHelpContext(c.context);
        help.ShowHelp();
        EXPECT_EQ(help.ShownPage().fragment(), QString::fromLatin1(c.fragment));
        EXPECT_EQ(help.ShownPage().toLocalFile(), ShippedHelpFile);
        EXPECT_TRUE(help.HelpWindowVisible());
    }
}

TEST_F(HelpDialogTest, OnlyTheTopicAndContentsCommandsAreTaken)
{
    // Commands 0, 2 and 4 each throw ComError 380. The command afterwards is still
    // cdlHelpContents, so a refused set leaves the earlier value.
    for (const qint16 command : {0, 2, 4}) {
        try {
            form->cdlHelp.setHelpCommand(command);
            ADD_FAILURE() << "command " << command << " was taken";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), 380);
        }
    }
    EXPECT_EQ(form->cdlHelp.HelpCommand(), cdlHelpContents);
}

TEST_F(HelpDialogTest, AMissingHelpFileShowsANoticeInTheHelpWindow)
{
    CommonDialog &help = form->cdlHelp;
    // Both an empty name and a path that does not exist open exactly one help window, with a
    // notice that the file cannot be found.
    for (const QString &file : {QString(), tempPath(QStringLiteral("nowhere.html"))}) {
        help.setHelpFile(file);
        help.ShowHelp();
        EXPECT_TRUE(help.HelpWindowVisible());
        QStringList shown;
        for (const HelpWindow *window : visibleHelpWindows())
            shown.append(window->browser()->toPlainText());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QStringLiteral("cannot be found")))
            << file.toStdString();
    }
}

// Without a window manager the help window has to close itself: by its button or the keys.
TEST_F(HelpDialogTest, CloseEscapeAndCtrlWCloseTheHelpWindow)
{
    CommonDialog &help = form->cdlHelp;
    help.setHelpFile(ShippedHelpFile);
    help.setCloseCaption(QStringLiteral("Done"));
    const std::function<void(HelpWindow &)> closings[] = {
        [](HelpWindow &window) { QTest::mouseClick(window.closeButton(), Qt::LeftButton); },
        [](HelpWindow &window) { QTest::keyClick(window.browser(), Qt::Key_Escape); },
        [](HelpWindow &window) {
            QTest::keyClick(window.browser(), Qt::Key_W, Qt::ControlModifier);
        },
    };
    int closing = 0;
    for (const auto &close : closings) {
        SCOPED_TRACE(closing++);
        help.ShowHelp();
        const QList<HelpWindow *> shown = visibleHelpWindows();
        ASSERT_EQ(shown.size(), 1);
        // The caption given to setCloseCaption is on the button each time the window is shown.
        EXPECT_EQ(shown.first()->closeButton()->text(), QStringLiteral("Done"));
        // The window is made active before each closing, as it would be while the operator works
        // in it.
        QApplication::setActiveWindow(shown.first());
        close(*shown.first());
        EXPECT_FALSE(help.HelpWindowVisible());
    }
}

// The help window leaves the screen that asked for it in view where the desktop has room.
TEST_F(HelpDialogTest, TheHelpWindowOpensBesideTheScreenThatAskedForIt)
{
    // The asker is moved to the origin at 3000 by 3000. The help window must still miss its frame
    // and lie wholly within the available area.
    form->Move(0, 0, 3000, 3000);
    form->Show();
    form->cdlHelp.setHelpFile(ShippedHelpFile);
    form->cdlHelp.ShowHelp();
    const QList<HelpWindow *> shown = visibleHelpWindows();
    ASSERT_EQ(shown.size(), 1);
    const QRect asker = WindowOf(*form)->frameGeometry();
    const QRect help = shown.first()->frameGeometry();
    EXPECT_FALSE(help.intersects(asker));
    EXPECT_TRUE(Screen::AvailableArea().contains(help));
}

// Every topic the screens of the core hand to the help dialog has its anchor in the file.
TEST(HelpFile, HoldsTheContentsAndEveryTopicTheCoreScreensUse)
{
    QFile file(ShippedHelpFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList anchors;
    // Both id and name attributes count as anchors, so either kind in the file satisfies the
    // check.
    const QRegularExpression anchor(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        anchors.append(it.next().captured(1));
    for (const char *expected :
         {"contents", "topic-1", "topic-2", "topic-23", "topic-29", "topic-46", "topic-48"})
        EXPECT_TRUE(anchors.contains(QString::fromLatin1(expected))) << expected;
}

} // namespace
