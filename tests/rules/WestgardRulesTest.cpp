#include "rules/WestgardRules.h"

#include <gtest/gtest.h>

// The rules over whole runs are tested through the instrument's messages into the store
// (tests/instrument/QCRunRulesTest.cpp); here what only the rule itself can show.

// A judgement as a failure shows it: its status and rule.
void PrintTo(const QCJudgement &judgement, std::ostream *out)
{
    *out << "status " << judgement.Status << " rule \"" << judgement.Rule.toStdString() << '"';
}

namespace {

// Mean 100 and SD 10, so a z-score z is the value 100 + 10 z; limits at 3 SD.
const QCTarget Target{100, 10, 70, 130, 3};

QCPoint Level(qint32 level, double z, const QCTarget &target = Target)
{
    return {1, level, target.Mean + 10 * z, target};
}

QList<QCPoint> Repeat(const QCPoint &point, int count)
{
    return QList<QCPoint>(count, point);
}

TEST(WestgardRuleTest, NoSchemeJudgesNothing)
{
    EXPECT_EQ(JudgeRun(QCScheme::None, 2, {}, {Level(1, 5), Level(2, -5)}).Status,
              QCRunStatus::Accepted);
}

TEST(WestgardRuleTest, ASingleRuleIsNamedByTheLevelsMultiplier)
{
    const QCTarget target{100, 10, 75, 125, 2.5};
    EXPECT_EQ(JudgeRun(QCScheme::SingleRule, 2, {}, {Level(1, 0), Level(2, 2.55, target)}).Rule,
              QStringLiteral("1-2.5s"));
    EXPECT_EQ(JudgeRun(QCScheme::SingleRule, 2, {}, {Level(1, 2.5, target)}).Status,
              QCRunStatus::Accepted);
    // Limits typed without a multiplier stand for themselves, not for a "1-0s".
    const QCTarget typed{100, 10, 75, 125, 0};
    EXPECT_EQ(JudgeRun(QCScheme::SingleRule, 2, {}, {Level(1, 2.55, typed)}).Rule,
              QLatin1String(LimitsOnlyRule));
}

TEST(WestgardRuleTest, AMultiRuleLevelWithoutSDIsJudgedByItsLimitsAlone)
{
    const QCTarget noSD{100, 0, 70, 130, 3};
    // Beyond 2 SD of the other level's SD on the other side, but no z-score: no R-4s.
    const QList<QCPoint> earlier = Repeat(Level(1, 2.5, noSD), 3);
    EXPECT_EQ(JudgeRun(QCScheme::MultiRule, 2, earlier, {Level(1, 2.5, noSD), Level(2, -2.5)}),
              (QCJudgement{QCRunStatus::Warning, QStringLiteral("1-2s")}));
    const QCJudgement outside = JudgeRun(QCScheme::MultiRule, 2, {}, {{1, 1, 131, noSD}});
    EXPECT_EQ(outside.Status, QCRunStatus::Rejected);
    // No SD: the limits stand for no multiple of it.
    EXPECT_EQ(outside.Rule, QLatin1String(LimitsOnlyRule));
}

TEST(WestgardRuleTest, ARowThatEndedBeforeTheRunWasTheRunBeforesToJudge)
{
    EXPECT_EQ(JudgeRun(QCScheme::MultiRule, 2, Repeat(Level(1, 0.5), 10), {Level(1, -0.5)}).Status,
              QCRunStatus::Accepted);
    EXPECT_EQ(JudgeRun(QCScheme::MultiRule, 2, Repeat(Level(1, 2.5), 2), {Level(1, 0)}).Status,
              QCRunStatus::Accepted);
    EXPECT_EQ(JudgeRun(QCScheme::MultiRule, 2, Repeat(Level(1, 1.5), 4), {Level(1, 0)}).Status,
              QCRunStatus::Accepted);
}

// Two results of one run beyond 2 SD on the same side reject it as 2-2s, whichever levels they
// are; on opposite sides, alone, or on 2 SD exactly they are no 2-2s. "Beyond" is judged in
// decimal on the numbers as written: a result exactly 2 or 3 SD from the mean in decimal is on
// that line, where a z-score in binary would put it beyond. No runs before.
struct WithinRunCase
{
    const char *name;
    QList<QCPoint> run;
    QCJudgement judgement;
};

// Targets whose multiples of the SD binary arithmetic cannot hold exactly; limits at 3 SD.
const QCTarget Small{0.45, 0.03, 0.36, 0.54, 3};
const QCTarget Wide{4.6, 0.28, 3.76, 5.44, 3};

const QCJudgement Accepted{};
const QCJudgement Warned{QCRunStatus::Warning, QStringLiteral("1-2s")};
const QCJudgement TwoTwoS{QCRunStatus::Rejected, QStringLiteral("2-2s")};

const WithinRunCase WithinRunCases[] = {
    {"TwoLevelsAbove", {Level(1, 2.5), Level(2, 2.1)}, TwoTwoS},
    {"TwoLevelsBelow", {Level(1, -2.1), Level(2, -2.9)}, TwoTwoS},
    {"OneLevelTwiceAbove", {Level(1, 2.5), Level(2, 0), Level(1, 2.2), Level(2, 0)}, TwoTwoS},
    {"TwoOfThreeLevelsBelow", {Level(1, -2.5), Level(2, 0.5), Level(3, -2.5)}, TwoTwoS},
    {"OppositeSidesAreR4s",
     {Level(1, 2.5), Level(2, -2.5)},
     {QCRunStatus::Rejected, QStringLiteral("R-4s")}},
    {"OneLevelOnlyWarns", {Level(1, 2.5), Level(2, 0.5)}, Warned},
    {"OneOnAndOneBeyondWarns", {Level(1, 2), Level(2, 2.5)}, Warned},
    {"BothOnPlus2SD", {Level(1, 2), Level(2, 2)}, Accepted},
    {"BothOnMinus2SD", {Level(1, -2), Level(2, -2)}, Accepted},
    // 0.54 - 0.45 is 3 x 0.03, a z-score of 3.000000000000001 in binary.
    {"OnPlus3SDInDecimalWarns", {{1, 1, 0.54, Small}}, Warned},
    {"OnMinus3SDInDecimalWarns", {{1, 1, 0.36, Small}}, Warned},
    // 5.44 - 4.6 is 3 x 0.28, 3.000000000000002 in binary.
    {"OnPlus3SDOfLimitsInDecimalWarns", {{1, 1, 5.44, Wide}}, Warned},
    // 5.16 - 4.6 is 2 x 0.28, 2.0000000000000018 in binary: neither a warning nor a 2-2s.
    {"OnPlus2SDInDecimalIsAccepted", {{1, 1, 5.16, Wide}, {1, 2, 5.16, Wide}}, Accepted},
};

TEST(WestgardRuleTest, JudgementsWithinOneRun)
{
    for (const WithinRunCase &row : WithinRunCases) {
        EXPECT_EQ(JudgeRun(QCScheme::MultiRule, qint32(row.run.size()), {}, row.run), row.judgement)
            << row.name;
    }
}

TEST(WestgardRuleTest, TheMeanRuleSpansWholeRunsOfItsSize)
{
    const std::pair<qint32, qint32> windows[] = {{2, 10}, {3, 9}, {4, 8}, {6, 12}, {5, 10}};
    for (const auto &[numControls, window] : windows) {
        EXPECT_EQ(MeanRuleWindow(QCScheme::MultiRuleNx, numControls), window) << numControls;
        EXPECT_EQ(MeanRuleWindow(QCScheme::MultiRule, numControls), 10) << numControls;
    }
}

} // namespace
