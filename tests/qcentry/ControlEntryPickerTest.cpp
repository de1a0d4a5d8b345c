#include "QCEntryFixture.h"

#include "support/ShownMessage.h"

#include <QDate>
#include <ostream>
#include <string>

// The test and level pickers of control entry as the operator meets them during an action, and
// what the lists show after a save. The lot on view when the screen opens is ANEMIA's AN2409,
// which serves B12 and FER with levels 1 to 3 each.

using namespace ControlsTest;

namespace {

QStringList OfferedTests(const frmControlEntry &screen)
{
    QStringList tests;
    for (const SSPanel &button : screen.SSpnlControlTests) {
        if (button.Visible())
            tests.append(button.Caption());
    }
    return tests;
}

class ControlEntryPickerTest : public QCEntryFixture
{};

// Add test offers the tests the lot does not serve yet; Add control, a new lot, offers them all.
TEST_F(ControlEntryPickerTest, AddTestOffersOnlyTheTestsTheLotDoesNotServeYet)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[2]);
    ASSERT_TRUE(screen.SSpnlControlTest.Visible());
    const QStringList addTest = OfferedTests(screen);
    EXPECT_FALSE(addTest.contains(QStringLiteral("B12")));
    EXPECT_FALSE(addTest.contains(QStringLiteral("FER")));
    EXPECT_TRUE(addTest.contains(QStringLiteral("TSH")));
    Click(screen.SScmdCancelControlTest);

    Click(screen.SSpnlAction[1]);
    Click(screen.txtIDTest);
    ASSERT_TRUE(screen.SSpnlControlTest.Visible());
    const QStringList addControl = OfferedTests(screen);
    EXPECT_TRUE(addControl.contains(QStringLiteral("B12")));
    EXPECT_TRUE(addControl.contains(QStringLiteral("TSH")));
}

// During Add level the level box opens the picker again, so that the operator can change the
// level picked before the save.
TEST_F(ControlEntryPickerTest, DuringAddLevelTheLevelBoxOpensThePickerAgain)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[3]);
    PickLevel(4);
    EXPECT_FALSE(screen.SSpnlControlLevel.Visible());

    Click(screen.lstEditLevel);
    EXPECT_TRUE(screen.SSpnlControlLevel.Visible());
}

// A test added to a stored lot is in the lot's test list once it is saved.
TEST_F(ControlEntryPickerTest, ATestAddedToAStoredLotIsListedAfterTheSave)
{
    frmControlEntry &screen = OpenScreen();
    ASSERT_EQ(screen.cboControlTest.ListCount(), 2);
    Click(screen.SSpnlAction[2]);
    PickTest(QStringLiteral("TSH"));
    EnterLevelValues(2, QStringLiteral("4"), QStringLiteral("0.25"));
    Click(screen.SScmdSave);
    Answer(1);

    ASSERT_EQ(screen.cboControlTest.ListCount(), 3);
    EXPECT_EQ(screen.cboControlTest.List(2), QStringLiteral("TSH"));
}

// A picker belongs to the add or edit that opened it: however the action ends, the screen
// browses with no picker of it on view (its Cancel would be Delete by then) and the level boxes
// closed.
void ExpectBrowsingWithNoPicker(const frmControlEntry &screen)
{
    EXPECT_EQ(ShownMessage(), nullptr) << ShownMessageText().toStdString();
    EXPECT_FALSE(screen.SSpnlControlLevel.Visible());
    EXPECT_FALSE(screen.SSpnlControlTest.Visible());
    EXPECT_FALSE(screen.KrovelCalendar1.Visible());
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), QCEntryFixture::Text(177));
    for (const SSCommand *button :
         {&screen.SScmdDeleteCancel, &screen.SScmdSave, &screen.SScmdClose})
        EXPECT_TRUE(button->Enabled()) << button->objectName().toStdString();
    EXPECT_FALSE(screen.fraEditTargetValues.Enabled());
}

// Choosing the test after the level opens the level picker again by itself; the save ends it.
TEST_F(ControlEntryPickerTest, TheSaveOfAnAddEndsTheLevelPickerTheTestOpenedAgain)
{
    frmControlEntry &screen = OpenScreen();
    const QString sBrowsed = StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1);
    Click(screen.SSpnlAction[1]);
    TypeInto(screen.txtIDName, QStringLiteral("NEWCTL"));
    TypeInto(screen.txtIDSource, QStringLiteral("Bio Source"));
    TypeInto(screen.txtIDLot, QStringLiteral("N1"));
    PickExpiration(30);
    Click(screen.lstEditLevel);
    PickLevel(1);
    Click(screen.txtIDTest);
    PickTest(QStringLiteral("FT4"));
    ASSERT_TRUE(screen.SSpnlControlLevel.Visible());
    TypeInto(screen.txtMean, QStringLiteral("12.5"));
    TypeInto(screen.txtSD, QStringLiteral("1.1"));
    Click(screen.SScmdCalculateLimits);
    Click(screen.SScmdSave);
    ASSERT_EQ(OpenMessageText(), Text(140));
    Answer(1);

    ExpectBrowsingWithNoPicker(screen);
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1), sBrowsed);
}

// An edit whose lot number changed asks whether it is a new lot; No puts the lot back and ends
// the edit, and the level picker opened during it with it.
TEST_F(ControlEntryPickerTest, AnEditEndedByTheNewLotQuestionEndsItsLevelPicker)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    Click(screen.lstEditLevel);
    ASSERT_TRUE(screen.SSpnlControlLevel.Visible());
    TypeInto(screen.txtIDLot, QStringLiteral("AN2410"));
    Click(screen.SScmdSave);
    ASSERT_EQ(OpenMessageText(), Text(1318));
    Answer(7);

    ExpectBrowsingWithNoPicker(screen);
    EXPECT_EQ(screen.cboControlLot.Text(), QStringLiteral("AN2409"));
}

// The expiration and test boxes take no typing: the first key typed into them, reached with Tab
// as an operator reaches them, opens their picker, and the keys after it (a whole date typed)
// change neither the box nor the date the calendar stands on.
struct PickerKeyCase
{
    const char *name;
    int tabsFromLot;
    const char *keys;
    bool calendar;
};

void PrintTo(const PickerKeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class PickerKeyTest : public ControlEntryPickerTest,
                      public testing::WithParamInterface<PickerKeyCase>
{};

TEST_P(PickerKeyTest, AKeyOpensThePickerAndTypesNothing)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[1]);
    TypeInto(screen.txtIDName, QStringLiteral("NEWCTL"));
    TypeInto(screen.txtIDLot, QStringLiteral("N1"));
    for (int tab = 0; tab < GetParam().tabsFromLot; ++tab)
        PressTab();
    TextBox &box = GetParam().calendar ? screen.txtIDExpiration : screen.txtIDTest;
    ASSERT_TRUE(HasFocus(box));

    for (const char key : std::string(GetParam().keys)) {
        QTest::keyClick(QApplication::focusWidget(), key);
        DrainEvents();
    }
    EXPECT_TRUE(box.Text().isEmpty()) << box.Text().toStdString();
    if (GetParam().calendar) {
        ASSERT_TRUE(screen.KrovelCalendar1.Visible());
        EXPECT_TRUE(HasFocus(screen.KrovelCalendar1));
        EXPECT_EQ(screen.KrovelCalendar1.SelectedDate(),
                  QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_FALSE(screen.SScmdSave.Enabled());
    } else {
        EXPECT_TRUE(screen.SSpnlControlTest.Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PickerKeyTest,
                         testing::Values(PickerKeyCase{"ExpirationDate", 1, "12/31/2027", true},
                                         PickerKeyCase{"ExpirationLetter", 1, "x", true},
                                         PickerKeyCase{"Test", 2, "TSH", false}),
                         [](const auto &info) { return info.param.name; });

} // namespace
