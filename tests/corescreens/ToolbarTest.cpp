// The toolbar during a session: its buttons and menus, help, the QC chooser, the log-in box
// for the user, and the export program.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "configuration/frmConfiguration.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmAbout.h"
#include "core/frmLogin.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "qc/frmControlEntry.h"
#include "qc/frmQCChoice.h"
#include "status/frmHome.h"

#include <QAction>

namespace {

// The tests compare a shown caption or message with Text() of these ids, so each id must be the
// one the screen under test puts up.
constexpr qint32 NoLISText = 1260;
constexpr qint32 UserInfoText = 593;
constexpr qint32 NotAcceptedText = 5103;
// The help context the toolbar holds on the home screen just after StartSession; the QC chooser
// tests expect it back once the chooser closes.
constexpr qint32 HomeHelpContext = 1;

class ToolbarTest : public CoreScreensFixture
{
protected:
    // The fixture's own SetUp runs first, then one operator is added, so each test can start a
    // session or fill in the log-in box without adding one itself.
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        AddOperator();
    }

    // Setting the value stands for a click; draining events lets the screen or box the press opens
    // come up before the test looks at anything.
    void Press(qint16 nButton)
    {
        Toolbar().SScmdToolBar[nButton].setValue(true);
        ControlsTest::DrainEvents();
    }

    // Triggers the menu item's QAction, then drains events for the same reason as Press.
    void Choose(Menu &menu)
    {
        ActionOf(menu)->trigger();
        ControlsTest::DrainEvents();
    }

    // The index of every flat toolbar button.
    QList<qint16> FlatButtons()
    {
        // A flat button marks the screen on view: after Press(WorklistButton) the list is
        // {WorklistButton}, and it is empty when a menu screen or the export window is in front.
        QList<qint16> flat;
        for (const SSCommand &button : Toolbar().SScmdToolBar) {
            if (button.BevelWidth() == frmToolBar::FlatBevel)
                flat.append(button.Index());
        }
        return flat;
    }

    // Scans every form and keeps the last visible chooser in Forms() order; nullptr when none is
    // visible, which the tests use to see that the chooser closed.
    frmQCChoice *OpenChooser()
    {
        frmQCChoice *found = nullptr;
        for (Form *form : Forms()) {
            if (auto *chooser = qobject_cast<frmQCChoice *>(form); chooser && chooser->Visible())
                found = chooser;
        }
        return found;
    }
};

TEST_F(ToolbarTest, EachButtonShowsItsScreenAndIsDrawnFlat)
{
    StartSession();
    struct Case
    {
        qint16 button;
        const char *screen;
    };
    const Case cases[] = {
        {frmToolBar::WorklistButton, "frmWorklistEntry"},
        {frmToolBar::KitsButton, "frmKits"},
        {frmToolBar::LISButton, "frmLIS"},
        {frmToolBar::ReviewButton, "frmReviewResults"},
        {frmToolBar::HomeButton, "frmHome"},
    };
    // The buttons are pressed one after another on one session, so each check that only one button
    // is flat also shows that the button before lost its flat look.
    for (const Case &c : cases) {
        Press(c.button);
        EXPECT_TRUE(IsShown(QString::fromLatin1(c.screen))) << c.screen;
        EXPECT_EQ(FlatButtons(), QList<qint16>{c.button}) << c.screen;
    }

    // A flat button ignores further presses, so the screen shown stays shown.
    DefaultInstance<frmHome>().Hide();
    // Home is still flat from the loop's last case, so this press leaves the hidden home screen
    // hidden; once Reset_Buttons clears every flat bevel, the same press shows it again.
    Press(frmToolBar::HomeButton);
    EXPECT_FALSE(IsShown(QStringLiteral("frmHome")));
    Toolbar().Reset_Buttons();
    EXPECT_TRUE(FlatButtons().isEmpty());
    Press(frmToolBar::HomeButton);
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
}

TEST_F(ToolbarTest, MenuScreensAreShownWithNoButtonMarked)
{
    StartSession();
    frmToolBar &toolbar = Toolbar();
    struct Case
    {
        Menu frmToolBar::*menu;
        const char *screen;
    };
    const Case cases[] = {
        {&frmToolBar::mnuConfigurations, "frmConfiguration"},
        {&frmToolBar::mnuAdjustmentLog, "frmAdjustmentLog"},
        {&frmToolBar::mnuQCLog, "frmQCLog"},
        {&frmToolBar::mnuReagentStatus, "frmReagents"},
        {&frmToolBar::mnuTemperature, "frmTemperature"},
        {&frmToolBar::mnuErrorLog, "frmEventLog"},
    };
    for (const Case &c : cases) {
        // Kits is pressed first each round so that one button is flat before the menu item is
        // chosen; the empty list afterwards then shows that the menu screen cleared it.
        Press(frmToolBar::KitsButton);
        Choose(toolbar.*c.menu);
        EXPECT_TRUE(IsShown(QString::fromLatin1(c.screen))) << c.screen;
        EXPECT_TRUE(FlatButtons().isEmpty()) << c.screen;
    }
}

TEST_F(ToolbarTest, ACloseButtonGoesBackHome)
{
    StartSession();
    Press(frmToolBar::KitsButton);
    // The Kits screen's own Close button should leave things as a Home press does: home shown and
    // only the Home button flat.
    DefaultInstance<frmKits>().SScmdClose.setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsShown(QStringLiteral("frmKits")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
    EXPECT_EQ(FlatButtons(), QList<qint16>{frmToolBar::HomeButton});
}

TEST_F(ToolbarTest, WithoutTheLISTheLISButtonOnlyTellsSo)
{
    // The setting is changed before StartSession. The notice keeps the toolbar disabled while it
    // is open and leaves Home flat; its OK frees every form again.
    New<InstrumentSystem>()->Settings()->LISEnabled = false;
    StartSession();
    Press(frmToolBar::LISButton);
    EXPECT_EQ(OpenMessageText(), Text(NoLISText));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmLIS")));
    EXPECT_TRUE(DisabledForms().contains(QStringLiteral("frmToolBar")));
    EXPECT_EQ(FlatButtons(), QList<qint16>{frmToolBar::HomeButton});
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

TEST_F(ToolbarTest, HelpShowsTheCurrentScreensTopicOrTheContents)
{
    StartSession();
    frmToolBar &toolbar = Toolbar();
    // Asserted so that the cases below start from the home screen's known context.
    ASSERT_EQ(toolbar.cdlHelp.HelpContext(), HomeHelpContext);
    struct Case
    {
        const char *what;
        std::function<void()> act;
        const char *page;
        qint32 contextAfter;
    };
    // The cases run in order on one session, each from whatever the one before left: the QC log
    // case opens its screen from the menu, then presses Help; the context read afterwards is 0
    // when the screen has no topic of its own.
    const Case cases[] = {
        {"Help button on home", [&] { Press(frmToolBar::HelpButton); }, "topic-1", 1},
        {"Run Help", [&] { Choose(toolbar.mnuRunHelp); }, "contents", 1},
        {"a control's help",
         [&] {
             // The topic given to the Help menu item decides the page (topic-46), while the
             // toolbar's own context stays the home screen's 1.
             toolbar.mnuHelp.setHelpContextID(46);
             Choose(toolbar.mnuHelp);
         },
         "topic-46", 1},
        {"Help button on the QC log, which has no topic of its own: the contents list its section",
         [&] {
             Choose(toolbar.mnuQCLog);
             Press(frmToolBar::HelpButton);
         },
         "contents", 0},
        {"Help button on the QC rules tab",
         [&] {
             Press(frmToolBar::QCButton);
             OpenChooser()->SScmdButton[frmQCChoice::ControlEntry].setValue(true);
             ControlsTest::DrainEvents();
             // With the chooser's Control Entry answer taken, the second tab brings context 24,
             // and Help shows topic-24.
             DefaultInstance<frmControlEntry>().SStabControlEntry.setTab(1);
             Press(frmToolBar::HelpButton);
         },
         "topic-24", 24},
        {"Help button on a page without a topic",
         [&] {
             Choose(toolbar.mnuConfigurations);
             DefaultInstance<frmConfiguration>()
                 .SScmdChoice[frmConfiguration::AssayOptionsPage]
                 .setValue(true);
             Press(frmToolBar::HelpButton);
         },
         "contents", 0},
    };
    for (const Case &c : cases) {
        c.act();
        EXPECT_EQ(toolbar.cdlHelp.ShownPage().fragment(), QString::fromLatin1(c.page)) << c.what;
        EXPECT_TRUE(toolbar.cdlHelp.HelpWindowVisible()) << c.what;
        EXPECT_EQ(toolbar.cdlHelp.HelpContext(), c.contextAfter) << c.what;
    }
}

TEST_F(ToolbarTest, TheQCChooserLeavesTheFormsUsableAndItsAnswerIsActedOn)
{
    StartSession();
    frmToolBar &toolbar = Toolbar();

    // The chooser leaves every form enabled; while it is up the context is 23, and closing it puts
    // back the context from before the press.
    Press(frmToolBar::QCButton);
    frmQCChoice *chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), 23);
    EXPECT_TRUE(DisabledForms().isEmpty());
    chooser->SScmdButton[frmQCChoice::Close].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_EQ(OpenChooser(), nullptr);
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), HomeHelpContext) << "the context before the press";

    // With no QC graph program in the settings the operator is told, and nothing starts.
    Press(frmToolBar::QCButton);
    OpenChooser()->SScmdButton[frmQCChoice::Graphs].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_EQ(OpenMessageText(), QStringLiteral("No program is set up for this function: set"
                                                " PATH_TO_QCEXE in section [Paths] of the"
                                                " settings."));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    // A process ID still 0 shows that no QC graph program was started after the notice.
    EXPECT_EQ(g_lQCGraphProcessID, 0);
    EXPECT_TRUE(DisabledForms().isEmpty());

    Press(frmToolBar::QCButton);
    OpenChooser()->SScmdButton[frmQCChoice::ControlEntry].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_TRUE(IsShown(QStringLiteral("frmControlEntry")));
    // Reached through the toolbar, not from the start-up screen, so this flag stays false.
    EXPECT_FALSE(DefaultInstance<frmControlEntry>().m_bFromStartupScreen);
    EXPECT_EQ(FlatButtons(), QList<qint16>{frmToolBar::QCButton});
    // The QC button is flat now, so this press opens no new chooser.
    Press(frmToolBar::QCButton);
    EXPECT_EQ(OpenChooser(), nullptr) << "a flat QC button does nothing";
}

// The operator goes on working while the chooser is up: a screen shown by another button comes
// up below it, and QC pressed again brings that one chooser forward instead of opening another.
// A box of the toolbar that holds the screens still comes above it.
TEST_F(ToolbarTest, TheQCChooserStaysAboveTheScreensAndIsTheOnlyOne)
{
    StartSession();
    // Counts every chooser form, visible or not: 1 after the second QC press shows that the open
    // one was brought forward instead of another made, and 0 after its Close shows it was
    // unloaded.
    const auto choosers = [] {
        qsizetype count = 0;
        for (Form *form : Forms())
            count += qobject_cast<frmQCChoice *>(form) != nullptr;
        return count;
    };
    Press(frmToolBar::QCButton);
    frmQCChoice *chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);

    for (const qint16 button : {frmToolBar::KitsButton, frmToolBar::HomeButton}) {
        Press(button);
        EXPECT_EQ(FlatButtons(), QList<qint16>{button});
        // Asserted before last(), which needs a list that is not empty.
        ASSERT_FALSE(FormsInWindowOrder().isEmpty());
        EXPECT_EQ(FormsInWindowOrder().last(), chooser) << button;
    }
    Choose(Toolbar().mnuTemperature);
    EXPECT_TRUE(IsShown(QStringLiteral("frmTemperature")));
    EXPECT_EQ(FormsInWindowOrder().last(), chooser) << "a screen of the menus";

    Press(frmToolBar::QCButton);
    EXPECT_EQ(OpenChooser(), chooser);
    EXPECT_EQ(choosers(), 1);
    EXPECT_EQ(FormsInWindowOrder().last(), chooser);
    EXPECT_EQ(Toolbar().cdlHelp.HelpContext(), 23);

    Choose(Toolbar().mnuUserInfo);
    frmLogin *info = OpenLogin();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(FormsInWindowOrder().last(), info) << "the box that holds the screens is above it";
    // The info box is answered before the chooser is closed, so the last check counts choosers
    // with no box in front.
    info->SScmdAction[0].setValue(true);
    ControlsTest::DrainEvents();

    chooser->SScmdButton[frmQCChoice::Close].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_EQ(choosers(), 0);
}

// Closing the chooser brings back the topic of the screen in front, whatever happened while it
// was up: QC pressed again, or another screen brought to the front.
TEST_F(ToolbarTest, HelpAfterTheQCChooserShowsTheScreenInFront)
{
    constexpr qint32 ReviewHelpContext = 20;
    StartSession();
    frmToolBar &toolbar = Toolbar();
    // Relies on a chooser being visible; OpenChooser returns nullptr when none is.
    const auto closeChooser = [this] {
        OpenChooser()->SScmdButton[frmQCChoice::Close].setValue(true);
        ControlsTest::DrainEvents();
    };

    Press(frmToolBar::ReviewButton);
    // The second QC press comes while the chooser is up; closing it must still give Review's 20,
    // not home's 1.
    Press(frmToolBar::QCButton);
    Press(frmToolBar::QCButton);
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), 23);
    closeChooser();
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), ReviewHelpContext);

    Press(frmToolBar::HomeButton);
    Press(frmToolBar::QCButton);
    // Review is brought to the front while the chooser is up, so closing it must give 20 from the
    // screen in front, not the home screen that was in front when QC was pressed.
    Press(frmToolBar::ReviewButton);
    closeChooser();
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), ReviewHelpContext);
    Press(frmToolBar::HelpButton);
    EXPECT_EQ(toolbar.cdlHelp.ShownPage().fragment(), QStringLiteral("topic-20"));
}

TEST_F(ToolbarTest, UserInformationShowsTheUserAndChangeUserChecksTheNewOne)
{
    StartSession();
    frmToolBar &toolbar = Toolbar();

    // The box shows the signed-in user instead of asking for one: the ID field and the second
    // button are hidden, and the toolbar stays disabled until its OK.
    Choose(toolbar.mnuUserInfo);
    frmLogin *info = OpenLogin();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->lblTitle.Caption(), Text(UserInfoText));
    EXPECT_EQ(info->lblUserID.Caption(), OperatorID);
    EXPECT_FALSE(info->txtUserID.Visible());
    EXPECT_FALSE(info->SScmdAction[1].Visible());
    EXPECT_TRUE(DisabledForms().contains(QStringLiteral("frmToolBar")));
    info->SScmdAction[0].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_TRUE(DisabledForms().isEmpty());
    EXPECT_EQ(New<Session>()->UserID(), OperatorID);

    // The second operator has a password of their own; the first operator's password for SECOND is
    // refused and the session user stays the same, then the right one switches the user and closes
    // the box.
    AddOperator(QStringLiteral("SECOND"), QStringLiteral("other-pass"));
    Choose(toolbar.mnuChangeUser);
    EnterLogin(QStringLiteral("SECOND"), OperatorPassword);
    EXPECT_EQ(OpenMessageText(), Text(NotAcceptedText));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    EXPECT_EQ(New<Session>()->UserID(), OperatorID);
    EnterLogin(QStringLiteral("SECOND"), QStringLiteral("other-pass"));
    EXPECT_EQ(New<Session>()->UserID(), QStringLiteral("SECOND"));
    EXPECT_EQ(OpenLogin(), nullptr);
    EXPECT_TRUE(DisabledForms().isEmpty());
}

TEST_F(ToolbarTest, TheModeMenuOffersOnlyTheOtherMode)
{
    // After StartSession(1), clicking the Mode menu enables mnuStandard and disables mnuKestrin.
    StartSession(1);
    frmToolBar &toolbar = Toolbar();
    emit toolbar.mnuMode.Click();
    EXPECT_TRUE(toolbar.mnuStandard.Enabled());
    EXPECT_FALSE(toolbar.mnuKestrin.Enabled());
}

TEST_F(ToolbarTest, ExportResultsShowsOnlyTheExportWindowUntilItCloses)
{
    StartSession();
    frmToolBar &toolbar = Toolbar();
    // The export window takes the place of the home screen with the toolbar still up, no button
    // flat and help context 48.
    Choose(toolbar.mnuExport);
    EXPECT_TRUE(IsShown(QStringLiteral("frmDataExport")));
    EXPECT_FALSE(IsShown(QStringLiteral("frmHome")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    EXPECT_TRUE(FlatButtons().isEmpty());
    EXPECT_EQ(toolbar.cdlHelp.HelpContext(), 48);

    // The export window is found by name among the forms, and its close button by name among its
    // controls, where it is cast to SSCommand to be pressed.
    Form *exportWindow = nullptr;
    for (Form *form : Forms()) {
        if (form->Name() == QLatin1String("frmDataExport"))
            exportWindow = form;
    }
    ASSERT_NE(exportWindow, nullptr);
    for (ControlBase *control : exportWindow->Controls()) {
        if (control->Name() == QLatin1String("SScmdClose"))
            static_cast<SSCommand *>(control)->setValue(true);
    }
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsShown(QStringLiteral("frmDataExport")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
    EXPECT_EQ(FlatButtons(), QList<qint16>{frmToolBar::HomeButton});
}

// Nothing of the About box, its Close button included, is cut at the window's edges.
TEST_F(ToolbarTest, TheAboutBoxShowsEveryControlWhole)
{
    StartSession();
    Choose(Toolbar().mnuAbout);
    frmAbout &about = DefaultInstance<frmAbout>();
    ASSERT_TRUE(about.Visible());
    // rect() starts at (0,0) and each widget's geometry() is given in its parent's coordinates, so
    // a control passes when its rectangle lies wholly inside the window's size; items of
    // Controls() that are not a Control are skipped.
    const QRect inner = WindowOf(about)->rect();
    for (ControlBase *base : about.Controls()) {
        if (auto *control = qobject_cast<Control *>(base)) {
            EXPECT_TRUE(inner.contains(WidgetOf(*control)->geometry()))
                << control->Name().toStdString();
        }
    }
}

} // namespace
