/*
 * Checks PlanSave, which turns the screen's ControlChanges flags and the stored and entered lot
 * numbers into a ControlSavePlan. The plan says what to ask, what to write and reload, and which
 * notice to show. One parameterised suite feeds it eleven cases and compares every field of the
 * plan.
 */
#include "qc/ControlSavePlan.h"

#include "qc/QCQuestions.h"

#include <gtest/gtest.h>

namespace {

// One row of the plan suite: the change flags and the two lot numbers go in, and the rest must
// come out of PlanSave.
struct SaveCase
{
    const char *name;
    ControlChanges changes;
    const char *storedLot;
    const char *enteredLot;
    // Expected.
    bool askNewLot;
    bool writeLot;
    bool writeLink;
    bool writeLevel;
    bool reloadLotTests;
    bool reloadNames;
    // Zero where the plan shows no notice.
    qint32 noticeText;
};

void PrintTo(const SaveCase &c, std::ostream *out)
{
    *out << c.name;
}

class SavePlanTest : public ::testing::TestWithParam<SaveCase>
{};

TEST_P(SavePlanTest, TheChangesDecideWhatIsAskedWrittenAndReloaded)
{
    const SaveCase &c = GetParam();
    // The lot numbers go in as given, with no trimming or case folding.
    const ControlSavePlan plan =
        PlanSave(c.changes, QString::fromUtf8(c.storedLot), QString::fromUtf8(c.enteredLot));
    EXPECT_EQ(plan.askNewLot, c.askNewLot);
    EXPECT_EQ(plan.writeLot, c.writeLot);
    EXPECT_EQ(plan.writeLink, c.writeLink);
    EXPECT_EQ(plan.writeLevel, c.writeLevel);
    EXPECT_EQ(plan.reloadLotTests, c.reloadLotTests);
    EXPECT_EQ(plan.reloadNames, c.reloadNames);
    EXPECT_EQ(plan.noticeText, c.noticeText);
}

// ControlChanges: identChanged, lotChanged, testChanged, levelDataChanged, controlAdded,
// testAdded, levelAdded.
constexpr ControlChanges EditEnteredEverywhere{true, true, false, true, false, false, false};
constexpr ControlChanges LotEntered{false, true, false, false, false, false, false};
constexpr ControlChanges NewLot{false, false, false, false, true, true, true};
// The flags an edit sets plus all three added flags, as after the new-lot question; its case has
// an empty stored lot.
constexpr ControlChanges NewLotAfterLotQuestion{true, true, false, true, true, true, true};
constexpr ControlChanges TestAddedToStoredLot{false, false, true, true, false, true, true};
constexpr ControlChanges OtherTestChosen{false, false, true, false, false, false, false};
constexpr ControlChanges LevelAdded{false, false, false, true, false, false, true};
// Every flag false.
constexpr ControlChanges Nothing{};

// Notice text numbers are taken from QCTexts so the cases name them.
constexpr qint32 Saved = QCTexts::Saved;
constexpr qint32 NothingSaved = QCTexts::NothingSaved;

// Across these cases, a differing lot number is asked about only when lotChanged is set and the
// stored lot is not empty, and "ab1" and "AB1" differ. A plan that asks writes nothing and has
// notice 0. reloadNames follows writeLot in every case here.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavePlanTest,
    ::testing::Values(SaveCase{"EditWithTheLotUnchanged", EditEnteredEverywhere, "L1", "L1", false,
                               true, false, true, false, true, Saved},
                      SaveCase{"EditWithANewLotNumberAsksFirst", EditEnteredEverywhere, "L1", "L2",
                               true, false, false, false, false, false, 0},
                      SaveCase{"LotNumbersCompareExactly", LotEntered, "ab1", "AB1", true, false,
                               false, false, false, false, 0},
                      SaveCase{"LotEnteredButUnchanged", LotEntered, "L1", "L1", false, false,
                               false, false, false, false, NothingSaved},
                      SaveCase{"NewLotRowHasNoNumberToProtect", NewLotAfterLotQuestion, "", "L2",
                               false, true, true, true, false, true, Saved},
                      SaveCase{"LotChangedOnlyWhenTheBoxWasEntered", Nothing, "L1", "L2", false,
                               false, false, false, false, false, NothingSaved},
                      SaveCase{"AddControlWritesLotLinkAndLevel", NewLot, "", "L9", false, true,
                               true, true, false, true, Saved},
                      SaveCase{"AddTestReloadsTheLotsTests", TestAddedToStoredLot, "L1", "L1",
                               false, false, true, true, true, false, Saved},
                      SaveCase{"OtherTestWritesTheLink", OtherTestChosen, "L1", "L1", false, false,
                               true, false, false, false, Saved},
                      SaveCase{"AddLevelWritesTheLevel", LevelAdded, "L1", "L1", false, false,
                               false, true, false, false, Saved},
                      SaveCase{"NothingChangedWritesNothing", Nothing, "L1", "L1", false, false,
                               false, false, false, false, NothingSaved}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return info.param.name; });

} // namespace
