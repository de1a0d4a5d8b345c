/*
 * Table tests for ControlActionSteps, whose functions make the control entry screen's decisions
 * without touching the screen or the store. StartOf decides whether a clicked action panel runs,
 * and LevelFits caps a test's levels. HelpTopicOf picks the help source from the screen state.
 * DeleteAllMethod and DeleteLevelMethod choose what a confirmed delete removes. InactivatesInstead
 * decides when a refused delete makes the lot inactive, and AfterDeleteOf decides what to clear
 * and reload afterwards. The case names show panels 0 to 3 as edit, add control, add test and add
 * level, with edit modes 1 to 4 in the same order and mode 0 as browsing.
 */
#include "qc/ControlActionSteps.h"

#include "components/QCData.h"

#include <gtest/gtest.h>

namespace {

using namespace ControlActionSteps;

// The inputs to StartOf are the panel clicked, whether the store holds no controls, and whether an
// action is already running.
struct StartCase
{
    const char *name;
    qint16 nPanel;
    bool bNoControls;
    bool bActionUnderWay;
    Start expected;
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.name;
}

class ActionStartTest : public ::testing::TestWithParam<StartCase>
{};

TEST_P(ActionStartTest, OnlyAddControlRunsOnAnEmptyStoreAndOneActionRunsAtATime)
{
    const StartCase &c = GetParam();
    EXPECT_EQ(StartOf(c.nPanel, c.bNoControls, c.bActionUnderWay), c.expected);
}

// The empty-store notice outranks Busy for every panel except add control (panel 1). On an empty
// store, panel 1 runs when idle and is Busy while another action runs. So {0,true,true} gives
// EmptyDatabase but {1,true,true} gives Busy.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionStartTest,
    ::testing::Values(StartCase{"EditWithLots", 0, false, false, Start::Run},
                      StartCase{"AddLevelWithLots", 3, false, false, Start::Run},
                      StartCase{"EditOnEmptyStore", 0, true, false, Start::EmptyDatabase},
                      StartCase{"AddTestOnEmptyStore", 2, true, false, Start::EmptyDatabase},
                      StartCase{"AddLevelOnEmptyStore", 3, true, false, Start::EmptyDatabase},
                      StartCase{"AddControlOnEmptyStore", 1, true, false, Start::Run},
                      StartCase{"SecondClickWhileBusy", 1, false, true, Start::Busy},
                      StartCase{"OtherPanelWhileBusy", 2, false, true, Start::Busy},
                      // The empty-store notice is judged before the action under way.
                      StartCase{"EmptyStoreNoticeBeforeBusy", 0, true, true, Start::EmptyDatabase},
                      StartCase{"AddControlBusyOnEmptyStore", 1, true, true, Start::Busy}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return info.param.name; });

TEST(LevelFitsTest, ATestTakesFourLevels)
{
    // A test holds at most four levels: 0 or 3 existing levels still leave room for one more,
    // while 4 or 5 do not.
    const std::pair<qint32, bool> cases[] = {{0, true}, {3, true}, {4, false}, {5, false}};
    for (const auto &[nLevels, bFits] : cases)
        EXPECT_EQ(LevelFits(nLevels), bFits) << nLevels << " levels";
}

// panel matters only when source is Help::ActionPanel; the other rows carry -1 as a filler.
struct HelpCase
{
    const char *name;
    bool bFromStartupScreen;
    bool bRulesTab;
    qint32 nEditMode;
    Help source;
    qint16 panel;
};

void PrintTo(const HelpCase &c, std::ostream *out)
{
    *out << c.name;
}

class HelpTopicTest : public ::testing::TestWithParam<HelpCase>
{};

TEST_P(HelpTopicTest, HelpFollowsWhatTheScreenShows)
{
    const HelpCase &c = GetParam();
    const HelpTopic topic = HelpTopicOf(c.bFromStartupScreen, c.bRulesTab, c.nEditMode);
    EXPECT_EQ(topic.source, c.source);
    // Rows whose source is not ActionPanel carry no meaningful panel, so it is compared only for
    // ActionPanel.
    if (c.source == Help::ActionPanel) {
        EXPECT_EQ(topic.panel, c.panel);
    }
}

// The startup screen wins over everything, even the rules tab. The rules tab wins over any edit
// mode. After that, mode 0 shows the screen's help, and modes 1 to 4 map to panels 0 to 3; for
// example, mode 3 gives panel 2. Any other mode, including -1, leaves the help unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTopicTest,
    ::testing::Values(HelpCase{"FromStartupScreen", true, false, 0, Help::Unchanged, -1},
                      HelpCase{"FromStartupScreenOnRulesTab", true, true, 2, Help::Unchanged, -1},
                      HelpCase{"RulesTabWhileAdding", false, true, 4, Help::RulesTab, -1},
                      HelpCase{"Browsing", false, false, 0, Help::Screen, -1},
                      HelpCase{"Edit", false, false, 1, Help::ActionPanel, 0},
                      HelpCase{"AddControl", false, false, 2, Help::ActionPanel, 1},
                      HelpCase{"AddTest", false, false, 3, Help::ActionPanel, 2},
                      HelpCase{"AddLevel", false, false, 4, Help::ActionPanel, 3},
                      HelpCase{"UnknownMode", false, false, 5, Help::Unchanged, -1},
                      HelpCase{"NegativeMode", false, false, -1, Help::Unchanged, -1}),
    [](const ::testing::TestParamInfo<HelpCase> &info) { return info.param.name; });

// nTestLevels counts the levels listed for the shown test, and nLotTests counts the tests the lot
// serves.
struct DeleteCase
{
    const char *name;
    qint32 nTestLevels;
    qint32 nLotTests;
    DeleteMethod allMethod;   // Yes to deleting the control
    DeleteMethod levelMethod; // No, then Yes to deleting the level
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteMethodTest : public ::testing::TestWithParam<DeleteCase>
{};

TEST_P(DeleteMethodTest, TheLastLevelTakesItsTestAndTheLastTestItsLot)
{
    const DeleteCase &c = GetParam();
    // DeleteAllMethod looks only at the lot's test count, while DeleteLevelMethod also needs the
    // level count.
    EXPECT_EQ(DeleteAllMethod(c.nLotTests), c.allMethod);
    EXPECT_EQ(DeleteLevelMethod(c.nTestLevels, c.nLotTests), c.levelMethod);
}

// A lot with one test deletes the whole lot, and otherwise only the link to the test. Deleting a
// test's last level acts like deleting that test, so 1 level with 3 tests gives DeleteShownLink.
// Zero listed levels still deletes only a level.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteMethodTest,
    ::testing::Values(DeleteCase{"SeveralLevelsSeveralTests", 3, 2, DeleteShownLink,
                                 DeleteShownLevel},
                      DeleteCase{"SeveralLevelsOneTest", 2, 1, DeleteShownLot, DeleteShownLevel},
                      DeleteCase{"OneLevelSeveralTests", 1, 3, DeleteShownLink, DeleteShownLink},
                      DeleteCase{"OneLevelOneTest", 1, 1, DeleteShownLot, DeleteShownLot},
                      DeleteCase{"NoLevelListed", 0, 1, DeleteShownLot, DeleteShownLevel}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return info.param.name; });

TEST(DeleteRefusalTest, OnlyALotInUseIsMadeInactiveInstead)
{
    // Any error other than WriteRefused; the value itself carries no meaning here.
    const qint32 lOtherError = 5;
    EXPECT_TRUE(InactivatesInstead(DeleteShownLot, QCDERecordset::WriteRefused));
    EXPECT_FALSE(InactivatesInstead(DeleteShownLot, lOtherError));
    EXPECT_FALSE(InactivatesInstead(DeleteShownLink, QCDERecordset::WriteRefused));
    EXPECT_FALSE(InactivatesInstead(DeleteShownLevel, QCDERecordset::WriteRefused));
}

// The wider the delete, the more is cleared. A level reloads the test. A link clears the test and
// reloads the lot. A lot clears the test and the identification and reloads the names.
TEST(AfterDeleteTest, EachDeleteReloadsFromTheLevelOfWhatWent)
{
    const struct
    {
        DeleteMethod method;
        bool clearTest;
        bool clearIdentification;
        Reload reload;
    } cases[] = {
        {DeleteShownLevel, false, false, Reload::Test},
        {DeleteShownLink, true, false, Reload::Lot},
        {DeleteShownLot, true, true, Reload::Names},
    };
    for (const auto &c : cases) {
        const AfterDelete after = AfterDeleteOf(c.method);
        EXPECT_EQ(after.clearTest, c.clearTest) << c.method;
        EXPECT_EQ(after.clearIdentification, c.clearIdentification) << c.method;
        EXPECT_EQ(after.reload, c.reload) << c.method;
    }
}

} // namespace
