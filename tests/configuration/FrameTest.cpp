/*
 * Drives the settings screen's page switching: the access page that guards some pages behind a
 * code, the pages that open at once, and how Save and Cancel act when another page holds edits.
 * The parameterised suites supply a page button, a code and the page expected afterwards. Each
 * case opens the screen through the fixture, presses buttons as an operator would, and reads frame
 * visibility, the Save button and the refusal label. A test that provokes a logged refusal calls
 * takeReported, so the fixture does not fail it for that error.
 */
#include "ConfigurationFixture.h"

#include "components/AccessCodes.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "session/SessionObjects.h"

namespace {

struct AccessCase
{
    // This text also becomes the gtest parameter name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    qint16 button;
    const char *code;
    qint16 expectedPage; // AccessPage: refused
    bool byEnter;        // the code is given with Enter in the box, else with OK
};

// Lets gtest print a case by its name instead of as a byte dump of the struct.
void PrintTo(const AccessCase &c, std::ostream *out)
{
    *out << c.name;
}

class AccessTest : public ConfigurationFixture, public testing::WithParamInterface<AccessCase>
{};

// The button index doubles as the page index: pressing SScmdChoice[4] first shows the access page,
// and an accepted code shows FraConfig[4].
TEST_P(AccessTest, OpensAPageOnlyWithItsOwnCode)
{
    const AccessCase &access = GetParam();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[access.button]);
    // Until a code is accepted, a guarded button shows only the access page, with Save and the
    // refusal label hidden.
    EXPECT_EQ(screen.CurrentPage(), frmConfiguration::AccessPage);
    EXPECT_FALSE(screen.SScmdSave.Visible());
    EXPECT_FALSE(screen.lblPasswordIncorrect.Visible());
    EXPECT_EQ(screen.lblPassword.Caption(), g_objStringTable->GetString(5950))
        << "the box asks for an access code";

    TypeInto(screen.txtPassword, QString::fromLatin1(access.code));
    // Enter in the box and the OK button must act alike; DrainEvents lets the queued key handling
    // run before the checks.
    if (access.byEnter) {
        ControlsTest::PressKey(screen.txtPassword, Qt::Key_Return);
        ControlsTest::DrainEvents();
    } else {
        Press(screen.SScmdPasswordOK);
    }

    EXPECT_EQ(screen.CurrentPage(), access.expectedPage);
    // A case that expects AccessPage is a refusal: the screen stays there and shows the refusal
    // label.
    const bool refused = access.expectedPage == frmConfiguration::AccessPage;
    EXPECT_EQ(screen.lblPasswordIncorrect.Visible(), refused);
    EXPECT_EQ(screen.FraConfig[access.button].Visible(), !refused);
    EXPECT_EQ(screen.SScmdSave.Visible(), !refused);
    // After a refusal the code box is emptied; after an accepted code its text is not checked.
    EXPECT_TRUE(screen.txtPassword.Text().isEmpty() || !refused);
    // The refusal was reported as an error; taking it marks it as expected, so TearDown does not
    // fail the test.
    if (refused)
        takeReported(); // a wrong code is logged
}

// The cases show that letter case in a code does not matter, that each code opens only its own
// pages (M4TVAL opens 5 and 6 but not 4, PLOVERS opens 4 but not 5), and that a trailing blank
// makes a code wrong.
INSTANTIATE_TEST_SUITE_P(
    Codes, AccessTest,
    testing::Values(
        AccessCase{"LISCodeInLowerCase", 4, "plovers", 4, false},
        AccessCase{"LISCodeByEnter", 4, "PLOVERS", 4, true},
        AccessCase{"MakerCodeOpensSampleEntry", 5, "M4TVAL", 5, true},
        AccessCase{"MakerCodeOpensMakersPage", 6, "m4tval", 6, false},
        AccessCase{"MakerCodeIsWrongForLIS", 4, "M4TVAL", frmConfiguration::AccessPage, false},
        AccessCase{"WrongCodeByEnter", 4, "M4TVAL", frmConfiguration::AccessPage, true},
        AccessCase{"LISCodeIsWrongForSampleEntry", 5, "PLOVERS", frmConfiguration::AccessPage,
                   false},
        AccessCase{"TrailingBlankIsWrong", 4, "PLOVERS ", frmConfiguration::AccessPage, false}),
    [](const testing::TestParamInfo<AccessCase> &info) { return std::string(info.param.name); });

class DispatchTest : public ConfigurationFixture, public testing::WithParamInterface<qint16>
{};

TEST_P(DispatchTest, OpenPagesShowAtOnceWithSaveAndCancel)
{
    frmConfiguration &screen = OpenScreen();
    const qint16 page = GetParam();
    // The screen opens on the facility page, so that page's case first moves away to see its
    // button bring it back.
    if (page == frmConfiguration::FacilityPage)
        Press(screen.SScmdChoice[frmConfiguration::DisplayPage]);
    Press(screen.SScmdChoice[page]);
    EXPECT_EQ(screen.CurrentPage(), page);
    // Exactly one frame is visible, the one whose index equals the page.
    for (const Frame &frame : screen.FraConfig)
        EXPECT_EQ(frame.Visible(), frame.Index() == page) << frame.Index();
    EXPECT_TRUE(screen.SScmdSave.Visible());
    EXPECT_TRUE(screen.SScmdCancel.Visible());
    // The button of the page on view is drawn with no bevel.
    EXPECT_EQ(screen.SScmdChoice[page].BevelWidth(), 0);
}

// Pages 4, 5 and 6 are left out because they are behind the access page.
INSTANTIATE_TEST_SUITE_P(Pages, DispatchTest, testing::Values(0, 1, 2, 3, 7));

TEST_F(ConfigurationFixture, PressingTheButtonOfThePageOnViewKeepsItsEdits)
{
    frmConfiguration &screen = OpenScreen();
    const QString stored = screen.txtIDName.Text();
    Replace(screen.txtIDName, QStringLiteral("North Lab"));
    // Pressing the button of the page already on view does not reload it; only Cancel brings back
    // the stored name.
    Press(screen.SScmdChoice[frmConfiguration::FacilityPage]);
    EXPECT_EQ(screen.txtIDName.Text(), QStringLiteral("North Lab"));
    Press(screen.SScmdCancel);
    EXPECT_EQ(screen.txtIDName.Text(), stored);
}

TEST_F(ConfigurationFixture, CancelOnTheAccessPageReturnsToTheFirstPage)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::LISPage]);
    // Cancel on the access page returns to the facility page, not to the page whose button was
    // pressed.
    Press(screen.SScmdPasswordCancel);
    EXPECT_EQ(screen.CurrentPage(), frmConfiguration::FacilityPage);
    EXPECT_TRUE(screen.FraConfig[frmConfiguration::FacilityPage].Visible());
}

TEST_F(ConfigurationFixture, AfterFiveWrongCodesTheOperatorIsToldHowLongToWait)
{
    // Called before the screen opens, so the access-code clock is held for the whole test.
    holdAccessCodeClock();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::LISPage]);
    // TriesBeforeWait wrong codes in a row start the wait.
    for (qint32 i = 0; i < AccessCodes::TriesBeforeWait; ++i) {
        TypeInto(screen.txtPassword, QStringLiteral("WRONG"));
        Press(screen.SScmdPasswordOK);
    }
    // Even the right code waits now.
    TypeInto(screen.txtPassword, QStringLiteral("PLOVERS"));
    Press(screen.SScmdPasswordOK);
    EXPECT_EQ(screen.CurrentPage(), frmConfiguration::AccessPage);
    // Only checks that the wait in seconds appears somewhere in the refusal label.
    EXPECT_TRUE(
        screen.lblPasswordIncorrect.Caption().contains(QString::number(AccessCodes::WaitSeconds)))
        << screen.lblPasswordIncorrect.Caption().toStdString();
    takeReported();
}

// Save writes only the page on view: the display page's date format is stored, and the facility
// page's edited name is dropped.
TEST_F(ConfigurationFixture, SavingOnePageLeavesTheEditsOfAnotherUnsaved)
{
    frmConfiguration &screen = OpenScreen();
    const QString stored = screen.txtIDName.Text();
    Replace(screen.txtIDName, QStringLiteral("Left Unsaved"));
    Press(screen.SScmdChoice[frmConfiguration::DisplayPage]);
    ASSERT_TRUE(Choose(screen.cboDisplayDate, QStringLiteral("YYYY/MM/DD")));
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    // rows() joins columns with '|': 'YYYY/MM/DD' is stored as 3, and the lab name is still the
    // one read when the screen opened.
    EXPECT_EQ(rows(QStringLiteral("SELECT Config_DateFormat, Config_LabName FROM Config")),
              QStringLiteral("3|") + stored);
    // Back on the facility page, the unsaved name is no longer shown.
    Press(screen.SScmdChoice[frmConfiguration::FacilityPage]);
    EXPECT_EQ(screen.txtIDName.Text(), stored);
}

} // namespace

namespace {

// Samples one control of each kind (label, option button, check box and a default text box) and
// expects the texts that the string table supplies.
TEST_F(ConfigurationFixture, CaptionsOfEveryKindOfControlComeFromTheStringTable)
{
    frmConfiguration &screen = OpenScreen();
    EXPECT_EQ(screen.lblConfiguration.Caption(), QStringLiteral("CONFIGURATION"));
    EXPECT_EQ(screen.optReportFormat[1].Caption(), QStringLiteral("Long Format"));
    EXPECT_EQ(screen.optLISMode[3].Caption(), QStringLiteral("Bi-Directional Query"));
    EXPECT_EQ(screen.chkLISHideSent.Caption(), QStringLiteral("Hide Sent"));
    EXPECT_EQ(screen.lblRatioDefTest2.Caption(), QStringLiteral("Test Code 2"));
    EXPECT_EQ(screen.txtSampleDefault[8].Text(), QStringLiteral("Comments"));
}

} // namespace
