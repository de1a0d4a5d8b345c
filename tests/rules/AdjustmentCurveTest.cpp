/*
 * Checks ComputeAdjustment and SummariseLevel against hand-worked cases. Each level holds a target
 * and its replicate counts. SummariseLevel reduces the replicates to a mean and a CV and may leave
 * one of them out. ComputeAdjustment fits a line through the level means and judges it against
 * Limits. One parameterised test runs the fit table and also checks that every level comes back in
 * the outcome and that the kit status follows the status.
 */
#include "rules/AdjustmentCurve.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Slope 900 to 1100 CPS per unit, intercept within 500 CPS, CV up to 5 %, two replicates.
const AdjustmentLimits Limits{900, 1100, 500, 5, 2};
// With a single level, the fit keeps this intercept. Target 10 read at 10100 CPS gives (10100 -
// 100) / 10 = 1000 as the slope.
constexpr double CurrentIntercept = 100;

struct CurveCase
{
    const char *name;
    std::vector<AdjustorReadings> levels;
    bool kitExpired;
    qint32 status;
    double slope;
    double intercept;
};

constexpr qint32 Complete = AdjustmentStatus::Complete;

// For TwoPoints, the means 1100 at target 1 and 11100 at target 11 give (11100 - 1100) / (11 - 1)
// = 1000 per unit, and 1100 - 1000 = 100 as the intercept. For three levels, the least-squares
// slope is 50000 / 50 = 1000, and the intercept is the mean count 5133.33 less 1000 times the mean
// target 5. The slope and intercept edges pass. Expiry is reported over too few replicates, yet
// the curve is still fitted.
const CurveCase CurveCases[] = {
    {"TwoPoints", {{1, {1100, 1100}}, {11, {11100, 11100}}}, false, Complete, 1000, 100},
    {"LeastSquaresThroughThreeLevels",
     {{0, {100, 100}}, {5, {5200, 5200}}, {10, {10100, 10100}}},
     false,
     Complete,
     1000,
     5133.0 + 1.0 / 3 - 5000},
    {"AnExpiredKitStillGetsItsCurve",
     {{1, {1000, 1200, 1100}}, {11, {11000, 11200}}},
     true,
     AdjustmentStatus::KitExpired,
     1000,
     100},
    {"SlopeBelowTheWindow",
     {{1, {1000, 1000}}, {11, {9000, 9000}}},
     false,
     AdjustmentStatus::SlopeOutOfLimits,
     800,
     200},
    {"SlopeAboveTheWindow",
     {{1, {1100, 1100}}, {11, {13100, 13100}}},
     false,
     AdjustmentStatus::SlopeOutOfLimits,
     1200,
     -100},
    {"SlopeAtTheWindowsEdge", {{1, {1100, 1100}}, {11, {12100, 12100}}}, false, Complete, 1100, 0},
    {"InterceptAboveTheLimit",
     {{1, {1700, 1700}}, {11, {11700, 11700}}},
     false,
     AdjustmentStatus::InterceptOutOfLimit,
     1000,
     700},
    {"InterceptBelowTheLimit",
     {{1, {400, 400}}, {11, {10400, 10400}}},
     false,
     AdjustmentStatus::InterceptOutOfLimit,
     1000,
     -600},
    {"InterceptAtTheLimit", {{1, {1500, 1500}}, {11, {11500, 11500}}}, false, Complete, 1000, 500},
    {"CVAboveTheLimit",
     {{1, {1000, 1200}}, {11, {11100, 11100}}},
     false,
     AdjustmentStatus::CVAboveLimit,
     1000,
     100},
    {"TooFewReplicates",
     {{1, {1100}}, {11, {11100, 11100}}},
     false,
     AdjustmentStatus::TooFewReplicates,
     1000,
     100},
    {"ExpiryComesFirst",
     {{1, {1100}}, {11, {11100, 13100}}},
     true,
     AdjustmentStatus::KitExpired,
     1100,
     0},
    {"EqualTargetsGiveNoCurve",
     {{5, {1100, 1100}}, {5, {11100, 11100}}},
     false,
     AdjustmentStatus::NoCurve,
     1,
     0},
    {"OneLevelKeepsTheIntercept", {{10, {10100, 10100}}}, false, Complete, 1000, 100},
    {"OneLevelAtZeroGivesNoCurve", {{0, {10100, 10100}}}, false, AdjustmentStatus::NoCurve, 1, 0},
};

// Failures name the case.
void PrintTo(const CurveCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class AdjustmentCurveTest : public testing::TestWithParam<CurveCase>
{};

TEST_P(AdjustmentCurveTest, FitsAndJudgesTheCurve)
{
    const CurveCase &curve = GetParam();
    // The table holds std::vector, which is copied into a QList for ComputeAdjustment.
    const QList<AdjustorReadings> levels(curve.levels.begin(), curve.levels.end());
    const AdjustmentOutcome outcome =
        ComputeAdjustment(levels, Limits, CurrentIntercept, curve.kitExpired);
    EXPECT_EQ(outcome.Status, curve.status);
    // The tolerance absorbs floating error, such as in the three-level intercept of 133.33.
    EXPECT_NEAR(outcome.Slope, curve.slope, 1e-9);
    EXPECT_NEAR(outcome.Intercept, curve.intercept, 1e-9);
    EXPECT_EQ(outcome.Levels.size(), levels.size());
    // Any status other than Complete, KitExpired included, marks the kit's adjustment as failed.
    EXPECT_EQ(outcome.KitStatusMode,
              curve.status == Complete ? KitStatusMode::Adjusted : KitStatusMode::AdjustmentFailed);
}

INSTANTIATE_TEST_SUITE_P(Curves, AdjustmentCurveTest, testing::ValuesIn(CurveCases),
                         [](const testing::TestParamInfo<CurveCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(AdjustorLevelTest, MeanAndCVOfTheReplicates)
{
    // CV is the sample standard deviation over the mean, in percent. Here sqrt((100 + 0 + 100) /
    // 2) = 10 on a mean of 100 gives 10, and at a limit of 10 nothing is left out.
    const LevelSummary level = SummariseLevel({90, 100, 110}, 10);
    EXPECT_DOUBLE_EQ(level.MeanCPS, 100);
    EXPECT_DOUBLE_EQ(level.CV, 10);
    EXPECT_EQ(level.OmittedReplicate, 0);
    EXPECT_EQ(level.Replicates, 3);
}

TEST(AdjustorLevelTest, AnOutlierIsLeftOutWhenTheRestMeetTheLimit)
{
    // Leaving out the fourth replicate, 1300, leaves 1000, 1010 and 990: mean 1000, standard
    // deviation 10, CV 1, within the limit of 5. OmittedReplicate counts from 1, and 0 means none
    // was left out.
    const LevelSummary level = SummariseLevel({1000, 1010, 990, 1300}, 5);
    EXPECT_EQ(level.OmittedReplicate, 4);
    EXPECT_EQ(level.Replicates, 3);
    EXPECT_DOUBLE_EQ(level.MeanCPS, 1000);
    EXPECT_DOUBLE_EQ(level.CV, 1);
}

TEST(AdjustorLevelTest, NothingIsLeftOutOfTwoReplicatesOrWhenTheRestStillFail)
{
    // Two replicates are never reduced to one, even when their CV fails.
    const LevelSummary two = SummariseLevel({1000, 1300}, 5);
    EXPECT_EQ(two.OmittedReplicate, 0);
    EXPECT_DOUBLE_EQ(two.MeanCPS, 1150);

    // Leaving any one replicate out still fails the limit. For example, 800 and 1000 alone give a
    // CV near 15.7.
    const LevelSummary spread = SummariseLevel({800, 1000, 1200}, 5);
    EXPECT_EQ(spread.OmittedReplicate, 0);
    EXPECT_DOUBLE_EQ(spread.CV, 20);
}

TEST(AdjustorLevelTest, AnOmittedOutlierLetsTheAdjustmentPass)
{
    const AdjustmentOutcome outcome = ComputeAdjustment(
        {{1, {1100, 1110, 1090, 1500}}, {11, {11100, 11100}}}, Limits, CurrentIntercept, false);
    EXPECT_EQ(outcome.Status, AdjustmentStatus::Complete);
    EXPECT_EQ(outcome.Levels.at(0).OmittedReplicate, 4);
    EXPECT_NEAR(outcome.Slope, 1000, 1e-9);
}

} // namespace
