// The help dialog control and the shipped help file it opens.
#include "components/ComError.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/CommonDialog.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

const QString ShippedHelpFile = QStringLiteral(TESSARYN_TEST_RESOURCE_DIR "/help/en/index.html");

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

    QPointer<HelpForm> form;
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
    for (const QString &file : {QString(), tempPath(QStringLiteral("nowhere.html"))}) {
        help.setHelpFile(file);
        help.ShowHelp();
        EXPECT_TRUE(help.HelpWindowVisible());
        QStringList shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *browser = qobject_cast<QTextBrowser *>(window);
                browser && browser->isVisible())
                shown.append(browser->toPlainText());
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QStringLiteral("cannot be found")))
            << file.toStdString();
    }
}

// Every topic the screens of the core hand to the help dialog has its anchor in the file.
TEST(HelpFile, HoldsTheContentsAndEveryTopicTheCoreScreensUse)
{
    QFile file(ShippedHelpFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList anchors;
    const QRegularExpression anchor(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        anchors.append(it.next().captured(1));
    for (const char *expected :
         {"contents", "topic-1", "topic-2", "topic-23", "topic-29", "topic-46", "topic-48"})
        EXPECT_TRUE(anchors.contains(QString::fromLatin1(expected))) << expected;
}

} // namespace
