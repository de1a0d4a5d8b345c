/*
 * Runs JudgeControlValue over a table of cases and checks the status and rule name it returns.
 * Each case names a QC scheme, a number of controls per run, a history of earlier values and a new
 * value. The values are written as z-scores against one target and turned into concentrations by
 * ValueOf before the call, so each case reads in SDs. Two further tests cover a single rule whose
 * multiplier is not 3 and a multi-rule level whose SD is zero.
 */
#include "platform/store/WestgardRules.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Mean 100 and SD 10, so a z-score z is the value 100 + 10 z; limits at 3 SD.
const QCTarget Target{100, 10, 70, 130, 3};

// With Target, z = 2.5 gives 100 + 10 × 2.5 = 125, and z = -3.01 gives 69.9, just below the low
// limit of 70.
double ValueOf(double z)
{
    return Target.Mean + Target.SD * z;
}

struct RuleCase
{
    const char *name;
    qint32 scheme;
    qint32 numControls;
    std::vector<double> history; // z-scores, oldest first
    double z;
    // The QCRunStatus the judgement must have.
    qint32 status;
    // The rule the judgement must name; an empty string when the value is accepted.
    const char *rule;
};

// Appends count copies of z after the given prefix. So Repeat(0.5, 8, {0}) is a 0 followed by
// eight 0.5s, oldest first, and the prefix stays the oldest.
std::vector<double> Repeat(double z, int count, std::vector<double> before = {})
{
    before.insert(before.end(), count, z);
    return before;
}

// Short names keep each case of the table to one line.
constexpr qint32 Accepted = QCRunStatus::Accepted;
constexpr qint32 Rejected = QCRunStatus::Rejected;
constexpr qint32 Warning = QCRunStatus::Warning;

// Each limit is tried from both sides: a value exactly on it (z = 3, or z = 2 for the warning)
// does not trip it, while 0.01 SD past it does. In the N(x) cases, the mean rule's length spans
// whole runs: 10 for two or five controls, 9 for three, 8 for four and 12 for six. Each such
// history holds one value fewer than that length, so the new value completes it.
const RuleCase RuleCases[] = {
    {"NoSchemeJudgesNothing", QCScheme::None, 2, {}, 5, Accepted, ""},
    // The single rule: the level's limits, and nothing of the history.
    {"SingleRuleAtTheHighLimit", QCScheme::SingleRule, 2, {}, 3, Accepted, ""},
    {"SingleRuleAboveTheHighLimit", QCScheme::SingleRule, 2, {}, 3.01, Rejected, "1-3s"},
    {"SingleRuleBelowTheLowLimit", QCScheme::SingleRule, 2, {}, -3.01, Rejected, "1-3s"},
    {"SingleRuleGivesNoWarning", QCScheme::SingleRule, 2, {2.5, 2.5}, 2.5, Accepted, ""},
    // 1-3s and the 1-2s warning.
    {"At3SDOnlyWarns", QCScheme::MultiRule, 2, {}, 3, Warning, "1-2s"},
    {"Beyond3SDRejects", QCScheme::MultiRule, 2, {}, 3.01, Rejected, "1-3s"},
    {"Beyond3SDBelowRejects", QCScheme::MultiRule, 2, {}, -3.01, Rejected, "1-3s"},
    {"At2SDIsAccepted", QCScheme::MultiRule, 2, {}, 2, Accepted, ""},
    {"Beyond2SDWarns", QCScheme::MultiRule, 2, {}, 2.01, Warning, "1-2s"},
    {"Beyond2SDBelowWarns", QCScheme::MultiRule, 2, {}, -2.01, Warning, "1-2s"},
    {"TheOneThreeRuleComesFirst", QCScheme::MultiRule, 2, {2.5}, 3.5, Rejected, "1-3s"},
    // 2-2s: two in a row beyond 2 SD on one side.
    {"TwoBeyond2SDReject", QCScheme::MultiRule, 2, {2.1}, 2.1, Rejected, "2-2s"},
    {"TwoBeyond2SDBelowReject", QCScheme::MultiRule, 2, {-2.1}, -2.1, Rejected, "2-2s"},
    {"PreviousAt2SDOnlyWarns", QCScheme::MultiRule, 2, {2}, 2.1, Warning, "1-2s"},
    {"AnOlder2SDDoesNotCount", QCScheme::MultiRule, 2, {2.1, 0}, 2.1, Warning, "1-2s"},
    // R-4s: beyond 2 SD on opposite sides within one run of NumControls results.
    {"OppositeSidesReject", QCScheme::MultiRule, 2, {-2.1}, 2.1, Rejected, "R-4s"},
    {"OppositeSidesDownReject", QCScheme::MultiRule, 2, {2.5}, -2.5, Rejected, "R-4s"},
    {"OppositeAt2SDOnlyWarns", QCScheme::MultiRule, 2, {-2}, 2.1, Warning, "1-2s"},
    {"OppositeInARunOfThree", QCScheme::MultiRule, 3, {-2.1, 0.5}, 2.1, Rejected, "R-4s"},
    {"OppositeOutsideARunOfTwo", QCScheme::MultiRule, 2, {-2.1, 0.5}, 2.1, Warning, "1-2s"},
    // 4-1s: four in a row beyond 1 SD on one side.
    {"FourBeyond1SDReject", QCScheme::MultiRule, 2, {1.1, 1.1, 1.1}, 1.1, Rejected, "4-1s"},
    {"FourBeyond1SDBelowReject",
     QCScheme::MultiRule,
     2,
     {-1.5, -1.2, -1.1},
     -1.1,
     Rejected,
     "4-1s"},
    {"OneAt1SDBreaksFour", QCScheme::MultiRule, 2, {1, 1.1, 1.1}, 1.1, Accepted, ""},
    {"ThreeBeyond1SDAreNotFour", QCScheme::MultiRule, 2, {1.1, 1.1}, 1.1, Accepted, ""},
    // 10-x: ten in a row on one side of the mean.
    {"TenAboveTheMeanReject", QCScheme::MultiRule, 2, Repeat(0.5, 9), 0.5, Rejected, "10-x"},
    {"TenBelowTheMeanReject", QCScheme::MultiRule, 2, Repeat(-0.5, 9), -0.5, Rejected, "10-x"},
    {"NineAboveTheMeanAreNotTen", QCScheme::MultiRule, 2, Repeat(0.5, 8), 0.5, Accepted, ""},
    {"OneOnTheMeanBreaksTen", QCScheme::MultiRule, 2, Repeat(0.5, 8, {0}), 0.5, Accepted, ""},
    {"OnlyTheNewestTenCount", QCScheme::MultiRule, 2, Repeat(0.5, 9, {-0.5}), 0.5, Rejected,
     "10-x"},
    {"MultiRuleKeepsTenForFour", QCScheme::MultiRule, 4, Repeat(0.5, 7), 0.5, Accepted, ""},
    // N(x): the mean rule spans whole runs.
    {"NxForTwoIsTen", QCScheme::MultiRuleNx, 2, Repeat(0.5, 9), 0.5, Rejected, "10-x"},
    {"NxForThreeIsNine", QCScheme::MultiRuleNx, 3, Repeat(0.5, 8), 0.5, Rejected, "9-x"},
    {"NxForThreeNeedsNine", QCScheme::MultiRuleNx, 3, Repeat(0.5, 7), 0.5, Accepted, ""},
    {"NxForFourIsEight", QCScheme::MultiRuleNx, 4, Repeat(0.5, 7), 0.5, Rejected, "8-x"},
    {"NxForFourNeedsEight", QCScheme::MultiRuleNx, 4, Repeat(0.5, 6), 0.5, Accepted, ""},
    {"NxForSixIsTwelve", QCScheme::MultiRuleNx, 6, Repeat(0.5, 11), 0.5, Rejected, "12-x"},
    {"NxForSixNeedsTwelve", QCScheme::MultiRuleNx, 6, Repeat(0.5, 10), 0.5, Accepted, ""},
    {"NxForAnotherCountIsTen", QCScheme::MultiRuleNx, 5, Repeat(0.5, 9), 0.5, Rejected, "10-x"},
    {"NxKeepsTheOtherRules", QCScheme::MultiRuleNx, 3, {2.1}, 2.1, Rejected, "2-2s"},
};

// Failures name the case.
void PrintTo(const RuleCase &value, std::ostream *stream)
{
    *stream << value.name;
}

// Fixture for the table; each case reaches the test body through GetParam.
class WestgardRuleTest : public testing::TestWithParam<RuleCase>
{};

TEST_P(WestgardRuleTest, JudgesTheNewValue)
{
    const RuleCase &rule = GetParam();
    // The history is converted in table order, oldest first, which is the order JudgeControlValue
    // is given it in.
    QList<double> history;
    for (const double z : rule.history)
        history.append(ValueOf(z));
    // The new value is passed apart from the history, which holds only the earlier results.
    const QCJudgement judgement =
        JudgeControlValue(rule.scheme, rule.numControls, Target, history, ValueOf(rule.z));
    EXPECT_EQ(judgement.Status, rule.status);
    // The table's C string is compared as a QString, so a case expecting no rule needs an empty
    // name here.
    EXPECT_EQ(judgement.Rule, QString::fromLatin1(rule.rule));
}

// gtest names each instance by the case's name, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, WestgardRuleTest, testing::ValuesIn(RuleCases),
                         [](const testing::TestParamInfo<RuleCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(WestgardRuleTest, ASingleRuleIsNamedByTheLevelsMultiplier)
{
    // Limits at 2.5 SD, 100 ± 25. The value 125.5 is past the high limit and the rule is named
    // 1-2.5s after the multiplier; 125, on the limit, is accepted.
    const QCTarget target{100, 10, 75, 125, 2.5};
    EXPECT_EQ(JudgeControlValue(QCScheme::SingleRule, 2, target, {}, 125.5).Rule,
              QStringLiteral("1-2.5s"));
    EXPECT_EQ(JudgeControlValue(QCScheme::SingleRule, 2, target, {}, 125).Status,
              QCRunStatus::Accepted);
}

TEST(WestgardRuleTest, AMultiRuleLevelWithoutSDIsJudgedByItsLimits)
{
    // With an SD of zero, no z-score can be formed. Three earlier values of 125 and a new one
    // raise nothing, although they lie far from the mean.
    const QCTarget target{100, 0, 70, 130, 3};
    const QList<double> history{125, 125, 125};
    EXPECT_EQ(JudgeControlValue(QCScheme::MultiRule, 2, target, history, 125).Status,
              QCRunStatus::Accepted);
    // 131 lies past the high limit of 130, and the rule is named 1-3s after the level's
    // multiplier.
    const QCJudgement outside = JudgeControlValue(QCScheme::MultiRule, 2, target, history, 131);
    EXPECT_EQ(outside.Status, QCRunStatus::Rejected);
    EXPECT_EQ(outside.Rule, QStringLiteral("1-3s"));
}

} // namespace
