/*
 * Checks the tab control through a two-tab form, driving it both from code (setTab, setCaption,
 * setTabEnabled, setEnabled, setBackColor) and by mouse clicks on the QTabBar found inside the
 * control's widget. The form records each Click as "previous->current", so the tests can tell
 * which changes raised the event and which did not. The fixture shows a fresh form before every
 * test, and the helpers read page visibility relative to the form's window.
 */
#include "ControlsTestHelpers.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Twips.h"

#include <QPointer>
#include <QTabBar>

using namespace ControlsTest;

namespace {

// A screen with two tabs: an identification page with a frame and a text box in it, a rules
// page with a check box.
class TabbedForm : public Form
{
public:
    // Members are built in declaration order, so the tab control is built before the frame and
    // check box that ask it for TabPage(0) and TabPage(1), and the frame before the text box
    // placed in it.
    TabbedForm()
        : Form(QStringLiteral("frmTabbed")), SStabEntry(this, QStringLiteral("SStabEntry"), 2),
          fraIdentification(&SStabEntry.TabPage(0), QStringLiteral("fraIdentification")),
          txtName(&fraIdentification, QStringLiteral("txtName")),
          chkRule(&SStabEntry.TabPage(1), QStringLiteral("chkRule"))
    {
        Move(0, 0, 9000, 7500);
        SStabEntry.Move(120, 360, 8400, 6000);
        SStabEntry.setTabCaption(0, QStringLiteral("Identification"));
        SStabEntry.setTabCaption(1, QStringLiteral("Rules"));
        fraIdentification.Move(280, 1080, 4000, 3000);
        txtName.Move(300, 600, 2000, 405);
        chkRule.Move(600, 1200, 2400, 405);
        // Tab() is read when Click is emitted, so the entry pairs the tab that was left with the
        // one now shown; moving from tab 0 to tab 1 records "0->1".
        connect(&SStabEntry, &SSTab::Click, this, [this](qint16 PreviousTab) {
            clicks.append(QStringLiteral("%1->%2").arg(PreviousTab).arg(SStabEntry.Tab()));
        });
    }

    SSTab SStabEntry;
    Frame fraIdentification;
    TextBox txtName;
    CheckBox chkRule;
    QStringList clicks;
};

class TabControlTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new TabbedForm;
        form->Show();
        DrainEvents();
    }

    // Takes the first QTabBar under the control's widget; the tests rely on it being the row of
    // tabs.
    QTabBar *bar() const { return WidgetOf(form->SStabEntry)->findChild<QTabBar *>(); }

    void clickTab(int tab)
    {
        // tabRect is in the bar's own coordinates, which is what mouseClick on the bar expects.
        QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, bar()->tabRect(tab).center());
        DrainEvents();
    }

    // isVisibleTo answers for the form's window rather than the screen, so a control on a hidden
    // page reads false even while its own Visible setting stays true.
    bool shown(const Control &control) const
    {
        return WidgetOf(control)->isVisibleTo(WindowOf(*form));
    }

    // QPointer goes null if the form is deleted, so the fixture never keeps a dangling pointer.
    QPointer<TabbedForm> form;
};

TEST_F(TabControlTest, OnlyThePageOfTheShownTabIsVisibleAndPlacedFromTheControlsCorner)
{
    EXPECT_EQ(form->SStabEntry.Tabs(), 2);
    EXPECT_EQ(form->SStabEntry.Tab(), 0);
    EXPECT_TRUE(shown(form->txtName));
    EXPECT_FALSE(shown(form->chkRule));
    // Places on a page count from the tab control's top left corner, the row of tabs included.
    const QPoint corner =
        WidgetOf(form->fraIdentification)->mapTo(WidgetOf(form->SStabEntry), QPoint(0, 0));
    // The frame was moved to (280, 1080) twips, and those same twips, in pixels, are its offset
    // inside the tab control's widget.
    EXPECT_EQ(corner, QPoint(TwipsToPixels(280), TwipsToPixels(1080)));
    EXPECT_GT(corner.y(), bar()->geometry().bottom());
    EXPECT_EQ(bar()->width(), WidgetOf(form->SStabEntry)->width());

    form->SStabEntry.setTab(1);
    EXPECT_FALSE(shown(form->txtName));
    EXPECT_TRUE(shown(form->chkRule));
    EXPECT_EQ(bar()->currentIndex(), 1);
    // Controls on a hidden page keep their own setting.
    EXPECT_TRUE(form->txtName.Visible());
}

TEST_F(TabControlTest, ShowingAnotherTabRunsClickWithThePreviousOneByProgramAndByOperator)
{
    // Each of the two calls pairs repeats a change, yet only one Click per pair is expected, so
    // showing the tab that is already shown raises nothing.
    form->SStabEntry.setTab(1);
    form->SStabEntry.setTab(1);
    clickTab(0);
    clickTab(0);
    EXPECT_EQ(form->clicks, (QStringList{"0->1", "1->0"}));
    EXPECT_TRUE(shown(form->txtName));
}

TEST_F(TabControlTest, TheRowOfTabsGrowsWithItsFont)
{
    const int before = bar()->height();
    // The size is changed on the font the control returns, and the bar's height is expected to
    // follow at once, matching its sizeHint.
    form->SStabEntry.Font().setSize(18);
    EXPECT_GT(bar()->height(), before);
    EXPECT_EQ(bar()->height(), bar()->sizeHint().height());
}

TEST_F(TabControlTest, CaptionIsThatOfTheShownTab)
{
    EXPECT_EQ(form->SStabEntry.Caption(), QStringLiteral("Identification"));
    // setCaption renames the tab now shown, here tab 0, and Caption after setTab(1) reads tab 1's
    // text.
    form->SStabEntry.setCaption(QStringLiteral("Lot"));
    EXPECT_EQ(form->SStabEntry.TabCaption(0), QStringLiteral("Lot"));
    form->SStabEntry.setTab(1);
    EXPECT_EQ(form->SStabEntry.Caption(), QStringLiteral("Rules"));
    EXPECT_EQ(bar()->tabText(0), QStringLiteral("Lot"));
    EXPECT_EQ(bar()->tabText(1), QStringLiteral("Rules"));
}

TEST_F(TabControlTest, ADisabledTabRefusesTheOperatorButNotTheProgram)
{
    form->SStabEntry.setTabEnabled(1, false);
    EXPECT_FALSE(form->SStabEntry.TabEnabled(1));
    clickTab(1);
    EXPECT_EQ(form->SStabEntry.Tab(), 0);
    EXPECT_TRUE(form->clicks.isEmpty());

    // The program can still show the disabled tab, and it raises Click as an ordinary change does.
    form->SStabEntry.setTab(1);
    EXPECT_EQ(form->clicks, QStringList{"0->1"});
    EXPECT_TRUE(shown(form->chkRule));
}

TEST_F(TabControlTest, DisablingTheControlDisablesTheControlsOnItsPages)
{
    form->SStabEntry.setEnabled(false);
    EXPECT_FALSE(WidgetOf(form->txtName)->isEnabled());
    EXPECT_FALSE(WidgetOf(form->chkRule)->isEnabled());
    // Disabling the tab control greys the widgets on its pages but leaves each control's own
    // Enabled setting as it was.
    EXPECT_TRUE(form->txtName.Enabled());
    clickTab(1);
    EXPECT_EQ(form->SStabEntry.Tab(), 0);

    form->SStabEntry.setEnabled(true);
    EXPECT_TRUE(WidgetOf(form->txtName)->isEnabled());
}

TEST_F(TabControlTest, BackColourPaintsTheTabsAndThePage)
{
    form->SStabEntry.setBackColor(0xBDF2ED);
    const QColor mode = ToQColor(0xBDF2ED);
    EXPECT_EQ(WidgetOf(form->SStabEntry)->palette().color(QPalette::Window), mode);
    EXPECT_EQ(bar()->palette().color(QPalette::Button), mode);
    const QImage shot = WidgetOf(form->SStabEntry)->grab().toImage();
    // A pixel 10 pixels in from the bottom-right corner lies on the page body, below the row of
    // tabs, so the colour must reach the page as well as the palettes.
    EXPECT_EQ(shot.pixelColor(shot.width() - 10, shot.height() - 10), mode);
}

TEST_F(TabControlTest, TabsItDoesNotHaveAreRefusedAndChangeNothing)
{
    SSTab &tab = form->SStabEntry;
    // An index outside 0 to Tabs()-1 raises one error number from setTab and another from the
    // per-tab accessors; neither changes the shown tab or raises Click.
    EXPECT_EQ(ErrorNumberOf([&] { tab.setTab(2); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { tab.setTab(-1); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { tab.TabCaption(2); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { tab.setTabEnabled(-1, false); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { tab.TabPage(5); }), 381);
    EXPECT_EQ(tab.Tab(), 0);
    EXPECT_TRUE(form->clicks.isEmpty());
    // A tab control built with zero tabs is refused with the same error as an out-of-range setTab.
    EXPECT_EQ(ErrorNumberOf([&] { SSTab(form.data(), QStringLiteral("SStabNone"), 0); }), 380);
}

} // namespace
