/*
 * Drives the control-entry screen through the fixture's clicks, typing and message answers, then
 * checks what each save, cancel or limit calculation leaves in the store and on screen. Each test
 * opens the screen on the AN2409 lot. It reads the counts of lots, links and levels before acting
 * and compares them afterwards. StoredLevel returns a level as mean|SD|multiplier|low|high
 * followed by one more field. Some tests plant temporary triggers, tables or rows in the database
 * so that a write or a commit fails, or a level appears that the screen did not write.
 */
#include "QCEntryFixture.h"

#include "dialogs/frmMessage.h"
#include "platform/controls/Beep.h"
#include "platform/store/SqlQuery.h"

#include <functional>

namespace {

// Adds nothing to QCEntryFixture; ActionSaveTest and RefusedLevelTest build on it, while LimitTest
// uses the fixture directly.
class ControlEntrySaveTest : public QCEntryFixture
{};

TEST_F(ControlEntrySaveTest, AddControlWritesLotLinkAndLevelEachTiedToTheOneBefore)
{
    frmControlEntry &screen = OpenScreen();
    const Counts before = counts();
    // AddControl takes name, lot, test, level, mean and SD but no multiplier, yet the level is
    // stored with multiplier 2.
    AddControl(QStringLiteral("abc"), QStringLiteral("L7"), QStringLiteral("PSA"), 2,
               QStringLiteral("5"), QStringLiteral("0.5"));

    // One save adds exactly one row to each table, which ties the lot, its link and the link's
    // level together.
    EXPECT_EQ(counts(), (Counts{before.lots + 1, before.links + 1, before.levels + 1}));
    // 5 ± 2 × 0.5 gives the limits 4 and 6 stored after mean, SD and multiplier.
    EXPECT_EQ(StoredLevel(QStringLiteral("L7"), QStringLiteral("PSA"), 2),
              QStringLiteral("5|0.5|2|4|6|0"));
    SqlQuery lot(database(), QStringLiteral("SELECT Controls_Name, Controls_Source,"
                                            " Controls_Expiration, Controls_Active FROM Controls"
                                            " WHERE Controls_Lot = 'L7'"));
    lot.exec();
    ASSERT_TRUE(lot.next());
    // The name was typed as "abc" and reads back in upper case.
    EXPECT_EQ(lot.value<QString>(0), QStringLiteral("ABC"));
    // AddControl is given no source, yet the lot row carries this one.
    EXPECT_EQ(lot.value<QString>(1), QStringLiteral("Bio Source"));
    // The expiration is stored as an ISO date, 30 days from today.
    EXPECT_EQ(lot.value<QString>(2), QDate::currentDate().addDays(30).toString(Qt::ISODate));
    EXPECT_TRUE(lot.value<bool>(3));
    // Back in browse mode, with the names reloaded.
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    EXPECT_TRUE(screen.cboControlName.Visible());
    // The new name heads the reloaded list.
    EXPECT_EQ(screen.cboControlName.List(0), QStringLiteral("ABC"));
}

// One row of the action suite: what to do on the open screen, what the save must add, and which
// stored level must read back how.
struct ActionCase
{
    const char *name;
    // Runs on the open AN2409 screen before the test clicks save; it never saves itself.
    std::function<void(QCEntryFixture &, frmControlEntry &)> act;
    // Rows the save must add, as lots, links and levels; zero where the action must not write that
    // table.
    Counts added;
    // The stored level of the AN2409 lot that the action wrote.
    const char *test;
    qint32 level;
    // Uses StoredLevel's form, mean|SD|multiplier|low|high and the last field.
    const char *stored;
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

// Adds the TSH test's level 2 to the lot on view through the Add test panel.
void AddTSHLevel2(QCEntryFixture &t, frmControlEntry &s)
{
    // Panel 2 of the action panels opens Add test.
    t.Click(s.SSpnlAction[2]);
    t.PickTest(QStringLiteral("TSH"));
    t.PickLevel(2);
    t.TypeInto(s.txtMean, QStringLiteral("4"));
    t.TypeInto(s.txtSD, QStringLiteral("0.25"));
    // Calculate fills the limits: 4 ± 2 × 0.25 gives 3.5 and 4.5, as the addTest cases expect.
    t.Click(s.SScmdCalculateLimits);
}

// Reuses the screen fixture and takes one ActionCase per instantiation.
class ActionSaveTest : public ControlEntrySaveTest, public ::testing::WithParamInterface<ActionCase>
{};

// Each action writes exactly the rows its flags name.
TEST_P(ActionSaveTest, TheSaveWritesWhatTheActionChanged)
{
    frmControlEntry &screen = OpenScreen();
    // The cases name AN2409 in StoredLevel, so the screen must show that lot before anything is
    // done.
    ASSERT_EQ(screen.cboControlLot.Text(), QStringLiteral("AN2409"));
    const Counts before = counts();
    GetParam().act(*this, screen);
    Click(screen.SScmdSave);
    // Every action here ends in the same Text(140) notice; answering 1 closes it so the store can
    // be read.
    EXPECT_EQ(OpenMessageText(), Text(140));
    Answer(1);

    const Counts &added = GetParam().added;
    // Each count must grow by exactly what the case names, so an action that writes an extra row
    // fails here.
    EXPECT_EQ(counts(), (Counts{before.lots + added.lots, before.links + added.links,
                                before.levels + added.levels}));
    EXPECT_EQ(
        StoredLevel(QStringLiteral("AN2409"), QLatin1String(GetParam().test), GetParam().level),
        QLatin1String(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionSaveTest,
    ::testing::Values(ActionCase{"editLevel",
                                 [](QCEntryFixture &t, frmControlEntry &s) {
                                     // Panel 0 opens Edit on B12 level 1, whose stored mean is
                                     // 220.
                                     t.Click(s.SSpnlAction[0]);
                                     // Only the mean is typed and Calculate is not clicked, so the
                                     // limits stay 178 and 262 (220 ± 3 × 14) and no row is added.
                                     t.TypeInto(s.txtMean, QStringLiteral("210"));
                                 },
                                 {0, 0, 0},
                                 "B12",
                                 1,
                                 "210|14|3|178|262|1"},
                      ActionCase{
                          "addTest", AddTSHLevel2, {0, 1, 1}, "TSH", 2, "4|0.25|2|3.5|4.5|0"},
                      // Where a language words the actions alike, the panel clicked, not its
                      // caption, still picks the action.
                      ActionCase{"addTestWhateverTheCaptions",
                                 [](QCEntryFixture &t, frmControlEntry &s) {
                                     // Gives all the action panels the same caption, so only the
                                     // panel's index can tell them apart.
                                     for (SSPanel &panel : s.SSpnlAction)
                                         panel.setCaption(QStringLiteral("Action"));
                                     AddTSHLevel2(t, s);
                                 },
                                 {0, 1, 1},
                                 "TSH",
                                 2,
                                 "4|0.25|2|3.5|4.5|0"},
                      ActionCase{"addLevel",
                                 [](QCEntryFixture &t, frmControlEntry &s) {
                                     // Panel 3 opens Add level; level 4 is free, since the picker
                                     // draws levels 1 to 3 as taken.
                                     t.Click(s.SSpnlAction[3]);
                                     t.PickLevel(4);
                                     t.TypeInto(s.txtMean, QStringLiteral("900"));
                                     t.TypeInto(s.txtSD, QStringLiteral("50"));
                                     // 900 ± 2 × 50 gives the limits 800 and 1000.
                                     t.Click(s.SScmdCalculateLimits);
                                 },
                                 {0, 0, 1},
                                 "B12",
                                 4,
                                 "900|50|2|800|1000|0"}),
    [](const auto &info) { return std::string(info.param.name); });

// In the level picker of Add level the test's own levels are drawn taken, and a click on one
// does nothing: the picker stays up with no level chosen. A free level is taken.
TEST_F(ControlEntrySaveTest, ATakenLevelTakesNoClick)
{
    frmControlEntry &screen = OpenScreen();
    // The lot's test shows three levels, which are the picker entries at indexes 0 to 2 checked
    // below.
    ASSERT_EQ(screen.lstLevel.ListCount(), 3);
    Click(screen.SSpnlAction[3]);
    ASSERT_TRUE(screen.SSpnlControlLevel.Visible());
    for (const qint16 index : {qint16(0), qint16(1), qint16(2)}) {
        // Labels a failure with the level number, one more than the index.
        SCOPED_TRACE(index + 1);
        SSPanel &taken = screen.SSpnlControlLevels[index];
        EXPECT_FALSE(taken.Enabled());
        EXPECT_EQ(taken.BevelOuter(), 1);
        // The taken look: outer bevel 1 and this back colour.
        EXPECT_EQ(taken.BackColor(), OleColor(0x80FFFF));
        Click(taken);
        EXPECT_TRUE(screen.SSpnlControlLevel.Visible());
        // The click leaves the picker open and adds nothing to the chosen-level list.
        EXPECT_EQ(screen.lstEditLevel.ListCount(), 0);
    }
    PickLevel(4);
    // Choosing a free level closes the picker.
    EXPECT_FALSE(screen.SSpnlControlLevel.Visible());
    ASSERT_EQ(screen.lstEditLevel.ListCount(), 1);
    // The list entry is padded, so it is trimmed before comparing.
    EXPECT_EQ(screen.lstEditLevel.List(0).trimmed(), QStringLiteral("4"));
}

// A refused write takes back the whole save: no lot without its link and level stays, and the
// next edit writes the lot on view, not the one that was taken back.
TEST_F(ControlEntrySaveTest, ARefusedSaveStoresNothingOfIt)
{
    // A TEMP trigger that aborts every insert into QCLevels, so any lot or link the save wrote
    // alongside its level must be taken back for the counts to match.
    SqlQuery(database(), QStringLiteral("CREATE TEMP TRIGGER RefuseLevels BEFORE INSERT ON"
                                        " QCLevels BEGIN SELECT RAISE(ABORT, 'refused'); END"))
        .exec();
    frmControlEntry &screen = OpenScreen();
    const Counts before = counts();
    // Panel 1 opens Add control with empty fields.
    Click(screen.SSpnlAction[1]);
    TypeInto(screen.txtIDName, QStringLiteral("HALF"));
    TypeInto(screen.txtIDLot, QStringLiteral("H1"));
    PickExpiration(10);
    Click(screen.txtIDTest);
    PickTest(QStringLiteral("AFP"));
    PickLevel(1);
    TypeInto(screen.txtMean, QStringLiteral("5"));
    TypeInto(screen.txtSD, QStringLiteral("1"));
    Click(screen.SScmdCalculateLimits);
    Click(screen.SScmdSave);
    // The refused write ends in Text(1147) followed by a period.
    EXPECT_EQ(OpenMessageText(), Text(1147) + QLatin1Char('.'));
    Answer(1);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    // The screen returns to browse on AN2409, not on the H1 lot whose save was taken back.
    EXPECT_EQ(screen.cboControlLot.Text(), QStringLiteral("AN2409"));

    Click(screen.SSpnlAction[0]);
    // The second save edits the lot on view; reading its source back shows that it went to AN2409.
    TypeInto(screen.txtIDSource, QStringLiteral("edited"));
    Click(screen.SScmdSave);
    Answer(1);
    SqlQuery source(database(), QStringLiteral("SELECT Controls_Source FROM Controls"
                                               " WHERE Controls_Lot = 'AN2409'"));
    source.exec();
    ASSERT_TRUE(source.next());
    EXPECT_EQ(source.value<QString>(0), QStringLiteral("edited"));
}

// A save whose commit is refused (a row it wrote is refused only when the whole is committed, as
// a deferred reference is) keeps nothing of the save and leaves no transaction open, so that the
// next save begins its own and is stored.
TEST_F(ControlEntrySaveTest, ACommitThatIsRefusedKeepsNothingAndTheNextSaveIsStored)
{
    // Claims refers to Owners with a deferred check, and Owners is left empty. Every level insert
    // adds a claim for owner 4711, so the insert itself succeeds and only the commit is refused.
    for (const char *statement :
         {"CREATE TEMP TABLE Owners (Owners_ID INTEGER PRIMARY KEY)",
          "CREATE TEMP TABLE Claims (Claims_OwnerID INTEGER NOT NULL REFERENCES Owners"
          " DEFERRABLE INITIALLY DEFERRED)",
          "CREATE TEMP TRIGGER ClaimLevels AFTER INSERT ON QCLevels"
          " BEGIN INSERT INTO Claims (Claims_OwnerID) VALUES (4711); END"})
        SqlQuery(database(), QString::fromLatin1(statement)).exec();
    frmControlEntry &screen = OpenScreen();
    const Counts before = counts();
    // Fills the same fields as AddControl but leaves the save to the test, so the refused commit
    // can be watched.
    EnterNewControl(QStringLiteral("HALF"), QStringLiteral("H1"), QStringLiteral("AFP"), 1,
                    QStringLiteral("5"), QStringLiteral("1"));

    Click(screen.SScmdSave);

    EXPECT_EQ(OpenMessageText(), Text(1147) + QLatin1Char('.'));
    Answer(1);
    EXPECT_EQ(counts(), before);
    // With the transaction closed, the next save must begin its own rather than join a dead one.
    EXPECT_TRUE(noTransactionOpen());

    // Without the trigger, the next commit has no dangling claim to refuse.
    SqlQuery(database(), QStringLiteral("DROP TRIGGER temp.ClaimLevels")).exec();
    AddControl(QStringLiteral("WHOLE"), QStringLiteral("W1"), QStringLiteral("AFP"), 1,
               QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(counts(), (Counts{before.lots + 1, before.links + 1, before.levels + 1}));
    // 5 ± 2 × 1 gives the limits 3 and 7.
    EXPECT_EQ(StoredLevel(QStringLiteral("W1"), QStringLiteral("AFP"), 1),
              QStringLiteral("5|1|2|3|7|0"));
    EXPECT_TRUE(noTransactionOpen());
}

TEST_F(ControlEntrySaveTest, CancelPutsTheStoredValuesBack)
{
    frmControlEntry &screen = OpenScreen();
    // Read before the edit, so it can be compared once the edit is cancelled.
    const QString sStored = StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1);
    Click(screen.SSpnlAction[0]);
    // Entering Edit switches this button's caption from Text(177) to Text(104).
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(104));
    TypeInto(screen.txtMean, QStringLiteral("77"));
    Click(screen.SScmdDeleteCancel);
    // Cancel puts back the stored mean 220 in place of the typed 77.
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("220"));
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    // Cancel writes nothing to the store.
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1), sStored);
}

// Entering a target box selects its whole text, by a click as by Tab: the mean typed replaces
// the one shown (220).
TEST_F(ControlEntrySaveTest, AClickIntoATargetBoxSelectsItsTextForTheNewValue)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    // Clicks the SD box and then the mean box, and checks each box's selection covers all its
    // text.
    for (TextBox *box : {&screen.txtSD, &screen.txtMean}) {
        Click(*box);
        // Streams the box's name so a failure shows which box it was.
        EXPECT_EQ(box->SelLength(), box->Text().size()) << box->Name().toStdString();
    }
    // Types without a further click, so the whole selection is replaced and the text is not
    // appended to "220".
    ControlsTest::TypeText(screen.txtMean, QStringLiteral("230.5"));
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("230.5"));
}

TEST_F(ControlEntrySaveTest, AChangedLotNumberAnsweredYesIsStoredAsANewLot)
{
    frmControlEntry &screen = OpenScreen();
    const Counts before = counts();
    Click(screen.SSpnlAction[0]);
    // Changing the lot number in an edit is what brings the Text(1318) question up on save.
    TypeInto(screen.txtIDLot, QStringLiteral("AN2501"));
    Click(screen.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(1318));
    // Answer 6 to the lot question leads on to the saved notice.
    Answer(6);
    EXPECT_EQ(OpenMessageText(), Text(140));
    Answer(1);
    // The answered question makes the save add a new lot, link and level rather than renumber
    // AN2409.
    EXPECT_EQ(counts(), (Counts{before.lots + 1, before.links + 1, before.levels + 1}));
    // The new lot's B12 level 1 carries the same stored values as AN2409's, which is left in
    // place.
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2501"), QStringLiteral("B12"), 1),
              StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1));
}

TEST_F(ControlEntrySaveTest, ASaveWithAFieldMissingWarnsAndWritesNothing)
{
    frmControlEntry &screen = OpenScreen();
    const Counts before = counts();
    // Add control opens with every field empty; the save is clicked at once.
    Click(screen.SSpnlAction[1]);
    Click(screen.SScmdSave);
    // One message names every empty field, in the screen's order.
    EXPECT_EQ(OpenMessageText(),
              QStringLiteral("Please correct these fields: Control Name, Control Lot, Expiration,"
                             " Test, Level, Mean, SD, Low Limit, High Limit."));
    Answer(1);
    EXPECT_EQ(counts(), before);
    // The caption stays Text(103), so the screen is still in Add control after the warning.
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(103));
}

// Typed mean, SD and multiplier, and the limit texts Calculate must show.
struct LimitCase
{
    const char *name;
    const char *mean;
    const char *sd;
    const char *multiplier;
    const char *low;
    const char *high;
};

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << c.name;
}

// Needs only the fixture, not the save suite's base.
class LimitTest : public QCEntryFixture, public ::testing::WithParamInterface<LimitCase>
{};

TEST_P(LimitTest, LimitsComeFromMeanSDAndMultiplier)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtMean, QLatin1String(GetParam().mean));
    TypeInto(screen.txtSD, QLatin1String(GetParam().sd));
    // The multiplier is typed, so the box's starting value plays no part.
    TypeInto(screen.txtSDMultiplier, QLatin1String(GetParam().multiplier));
    Click(screen.SScmdCalculateLimits);
    EXPECT_EQ(screen.txtLowLimit.Text(), QLatin1String(GetParam().low));
    EXPECT_EQ(screen.txtHighLimit.Text(), QLatin1String(GetParam().high));
}

// plain: 5 ± 2 × 0.5 gives 4 and 6. belowZero: 1 − 3 × 2 is −5 and shows as 0, with 1 + 6 giving
// 7. noGrouping: 2000 ± 3 × 100 shows 1700 and 2300 with no thousands separator.
INSTANTIATE_TEST_SUITE_P(Cases, LimitTest,
                         ::testing::Values(LimitCase{"plain", "5", "0.5", "2", "4", "6"},
                                           LimitCase{"belowZero", "1", "2", "3", "0", "7"},
                                           LimitCase{"noGrouping", "2000", "100", "3", "1700",
                                                     "2300"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ControlEntrySaveTest, CalculateWithoutAnSDSaysSoAndLeavesTheLimits)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    // Empties the SD box before calculating.
    TypeInto(screen.txtSD, QString());
    const QString sLow = screen.txtLowLimit.Text();
    Click(screen.SScmdCalculateLimits);
    // Calculate with no SD brings up Text(408) instead of changing the limits.
    EXPECT_EQ(OpenMessageText(), Text(408));
    Answer(1);
    EXPECT_EQ(screen.txtLowLimit.Text(), sLow);
}

} // namespace

// Limits that cannot judge a control are refused, naming the level; nothing is written and the
// edit stays open for the operator to mend. B12 of AN2409, level 1: mean 220, SD 14.
struct RefusedLevelCase
{
    const char *name;
    qint32 scheme; // B12's rule scheme
    const char *sd;
    const char *low;
    const char *high;
    qint32 refusal; // the warning's text number; 0 the save goes through
};

void PrintTo(const RefusedLevelCase &c, std::ostream *out)
{
    *out << c.name;
}

// The save suite run once for each RefusedLevelCase.
class RefusedLevelTest : public ControlEntrySaveTest,
                         public ::testing::WithParamInterface<RefusedLevelCase>
{};

TEST_P(RefusedLevelTest, LimitsThatCannotJudgeAreRefusedWithTheLevelNamed)
{
    const RefusedLevelCase &level = GetParam();
    // Sets B12's rule row to the case's scheme before the screen is opened. With SD 0, schemes 2
    // and 3 refuse the save and scheme 1 lets it through.
    SqlQuery(database(), QStringLiteral("UPDATE QCRules SET QCRules_QCRule = %1 WHERE"
                                        " QCRules_TestsID = (SELECT Tests_ID FROM Tests"
                                        " WHERE Tests_Name = 'B12')")
                             .arg(level.scheme))
        .exec();
    frmControlEntry &screen = OpenScreen();
    // Read before the edit: a refusal must leave this row as it is, and an accepted save must
    // change it.
    const QString stored = StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1);
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtSD, QLatin1String(level.sd));
    TypeInto(screen.txtLowLimit, QLatin1String(level.low));
    TypeInto(screen.txtHighLimit, QLatin1String(level.high));
    Click(screen.SScmdSave);

    // A case with refusal 0 expects the ordinary saved notice and a changed stored row.
    if (level.refusal == 0) {
        EXPECT_EQ(OpenMessageText(), Text(140));
        Answer(1);
        EXPECT_NE(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1), stored);
        return;
    }
    // The warning names level 1 in its text and ends with a period.
    EXPECT_EQ(OpenMessageText(), Text(level.refusal).arg(1) + QLatin1Char('.'));
    Answer(1);
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1), stored);
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(104)) << "the edit stays open";
}

// Low 31.6 above high 2.4, or low equal to high at 220, are refused with 5801 even under scheme 1.
// SD 0 is refused with 5802 under schemes 2 and 3 and saved under scheme 1. Low 219.9 just below
// high 220 is saved even under scheme 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevelTest,
    ::testing::Values(RefusedLevelCase{"LowAboveHigh", 1, "14", "31.6", "2.4", 5801},
                      RefusedLevelCase{"LowEqualToHigh", 1, "14", "220", "220", 5801},
                      RefusedLevelCase{"NoSDForTheMultiRule", 2, "0", "178", "262", 5802},
                      RefusedLevelCase{"NoSDForTheMultiRuleNx", 3, "0", "178", "262", 5802},
                      RefusedLevelCase{"NoSDForTheSingleRule", 1, "0", "178", "262", 0},
                      RefusedLevelCase{"LowJustBelowHigh", 3, "14", "219.9", "220", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ControlEntrySaveTest, AKeyANumberBoxRefusesBeepsAndTheSavedNoticeInforms)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    // The beep count is read before typing, so only the beeps from this typing are counted.
    const qint64 before = BeepsGiven();
    TypeInto(screen.txtMean, QStringLiteral("2a1"));
    // The 'a' is dropped with one beep, and the digits on either side are kept.
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("21"));
    EXPECT_EQ(BeepsGiven(), before + 1);

    Click(screen.SScmdSave);
    // The notice must be on screen before its icon can be compared.
    frmMessage *notice = OpenMessage();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(OpenMessageText(), Text(140));
    // The notice's icon is the title image list's picture at MsgIcon::Information + 1.
    EXPECT_EQ(notice->imgIcon.Picture().pixmap().toImage(),
              notice->imgLstTitle.Picture(MsgIcon::Information + 1).pixmap().toImage());
    Answer(1);
}

// A level that reached the store after the picker was set up (another workstation, the
// start-up screen's control entry) is refused by its number, not by the store's constraint.
TEST_F(ControlEntrySaveTest, ALevelTheTestAlreadyHoldsIsRefusedByItsNumber)
{
    frmControlEntry &screen = OpenScreen();
    // Enters level 4 on screen without saving it.
    EnterNewLevel(4, QStringLiteral("900"), QStringLiteral("50"));
    // Writes a level 4 straight into the store, on the same B12 link of AN2409 as its lowest-ID
    // level. It has mean 1, SD 1, limits 0 and 2, and multiplier 1.
    SqlQuery(database(), QStringLiteral("INSERT INTO QCLevels (QCLevels_TstCtlID,"
                                        " QCLevels_LevelNum, QCLevels_Mean, QCLevels_SD,"
                                        " QCLevels_LowLimit, QCLevels_HighLimit,"
                                        " QCLevels_SDMultiplier) SELECT QCLevels_TstCtlID, 4, 1, 1,"
                                        " 0, 2, 1 FROM QCLevels WHERE QCLevels_ID = (SELECT"
                                        " MIN(QCLevels_ID) FROM QCLevels l JOIN TestsControls"
                                        " ON TstCtl_ID = l.QCLevels_TstCtlID JOIN Controls"
                                        " ON Controls_ID = TstCtl_ControlsID JOIN Tests"
                                        " ON Tests_ID = TstCtl_TestsID WHERE Controls_Lot ="
                                        " 'AN2409' AND Tests_Name = 'B12')"))
        .exec();
    const Counts before = counts();
    Click(screen.SScmdSave);
    // Text(5803) names level 4 and ends with a period.
    EXPECT_EQ(OpenMessageText(), Text(5803).arg(4) + QLatin1Char('.'));
    Answer(1);
    // The screen's level 4 is refused before any row is written.
    EXPECT_EQ(counts(), before);
    // The planted row stays, reading back mean 1, SD 1, multiplier 1, low 0, high 2 and 0.
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 4),
              QStringLiteral("1|1|1|0|2|0"));
}
