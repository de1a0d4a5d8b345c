/*
 * Checks that the catalogue seeded into a fresh database gives quality control and kit adjustment
 * what they need. It then checks that FillRunTargets copies a control level's targets, a kit's
 * curve and an adjustor level's expected counts into a planned sample. The seed checks count the
 * offending rows in SQL through the fixture's intValue and expect zero. Some are paired with a
 * count above zero, so that an empty table cannot pass. RunTargetsTest builds PlannedTest values
 * from the catalogue by test name, and FillRunTargets then fills the sample's tests in place.
 */
#include "RunJudgementFixture.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/run/RunJudgement.h"
#include "rules/NumberText.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using RunJudgementSeedTest = RunJudgementFixture;

// Anti-join: every control level of a control linked to a test needs a QCLevels row for that link
// and that level number. The rows whose QCLevels_ID is left NULL are the missing targets.
TEST_F(RunJudgementSeedTest, EveryControlLevelOfEveryControlledTestHasTargets)
{
    EXPECT_EQ(intValue(QStringLiteral(
                  "SELECT COUNT(*) FROM TestsControls JOIN ControlLevels"
                  " ON ControlLevels_ControlsID = TstCtl_ControlsID LEFT JOIN QCLevels"
                  " ON QCLevels_TstCtlID = TstCtl_ID AND QCLevels_LevelNum = ControlLevels_Level"
                  " WHERE QCLevels_ID IS NULL")),
              0);
    // Without this, the zero counts above and below would also pass on an empty QCLevels table.
    EXPECT_GT(intValue(QStringLiteral("SELECT COUNT(*) FROM QCLevels")), 0);
    // Limits at three SD around a positive mean, lower levels lower.
    EXPECT_EQ(intValue(QStringLiteral(
                  "SELECT COUNT(*) FROM QCLevels WHERE NOT (QCLevels_SD > 0"
                  " AND QCLevels_SDMultiplier = 3"
                  " AND abs(QCLevels_LowLimit - (QCLevels_Mean - 3 * QCLevels_SD)) < 1e-9"
                  " AND abs(QCLevels_HighLimit - (QCLevels_Mean + 3 * QCLevels_SD)) < 1e-9)")),
              0);
    // The self-join pairs each level with every higher level of the same test-control link. A pair
    // is counted when the higher level's mean is not strictly greater than the lower one's.
    EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM QCLevels low JOIN QCLevels high"
                                      " ON high.QCLevels_TstCtlID = low.QCLevels_TstCtlID"
                                      " AND high.QCLevels_LevelNum > low.QCLevels_LevelNum"
                                      " WHERE high.QCLevels_Mean <= low.QCLevels_Mean")),
              0);
}

// Limits as a laboratory writes them: none has more decimals than its mean and SD (binary
// arithmetic would give FT3 level 2 the high limit 5.4399999999999995, and a control on it would
// be flagged).
TEST_F(RunJudgementSeedTest, EveryLimitIsWrittenWithTheDecimalsOfItsTargets)
{
    // The decimals of each number are the size of the fraction that DecimalOfDouble finds in the
    // stored double.
    SqlQuery levels(database(), QStringLiteral("SELECT QCLevels_Mean, QCLevels_SD,"
                                               " QCLevels_LowLimit, QCLevels_HighLimit"
                                               " FROM QCLevels"));
    levels.exec();
    qsizetype count = 0;
    while (levels.next()) {
        ++count;
        const auto decimals = [&levels](int column) {
            return DecimalOfDouble(levels.value<double>(column)).value().fraction.size();
        };
        // For example, a mean of 5.2 and an SD of 0.08 allow 2 decimals. A high limit stored as
        // 5.44 passes, while 5.4399999999999995 has 16 and fails.
        const qsizetype targets = std::max(decimals(0), decimals(1));
        // The streamed value names the offending limit in the failure message.
        EXPECT_LE(decimals(2), targets) << levels.value<double>(2);
        EXPECT_LE(decimals(3), targets) << levels.value<double>(3);
    }
    // Stops an empty result set from passing the loop without a single check.
    EXPECT_GT(count, 0);
}

TEST_F(RunJudgementSeedTest, EveryTestHasARuleAndEverySchemeIsUsed)
{
    // A test with no QCRules row shows up in the left join with a NULL rule key.
    EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM Tests LEFT JOIN QCRules"
                                      " ON QCRules_TestsID = Tests_ID"
                                      " WHERE QCRules_TestsID IS NULL")),
              0);
    // Between them, the seeded rules must use four distinct schemes and four distinct numbers of
    // controls.
    EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(DISTINCT QCRules_QCRule) FROM QCRules")), 4);
    EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(DISTINCT QCRules_NumControls) FROM QCRules")),
              4);
    // The levels of a test take part in automated QC exactly when its scheme is chosen.
    EXPECT_EQ(intValue(QStringLiteral(
                  "SELECT COUNT(*) FROM QCLevels JOIN TestsControls ON TstCtl_ID ="
                  " QCLevels_TstCtlID JOIN QCRules ON QCRules_TestsID = TstCtl_TestsID"
                  " WHERE QCLevels_UseForQC <> (QCRules_QCRule > 0)"
                  " OR QCRules_QCState <> CASE WHEN QCRules_QCRule > 0 THEN 2 ELSE 0 END")),
              0);
}

// A new database is dated from its first start: its kits are in date and adjusted then.
TEST_F(RunJudgementSeedTest, EveryKitLotIsAdjustedUntilItsDueDate)
{
    // Every kit lot must be in the one status mode the query allows and expire six to eighteen
    // months from the local date. Its last adjustment must lie in the past, and its next one must
    // be due more than a week ahead, exactly KitLots_AdjustmentDays after the last. Its slope must
    // lie strictly inside its limits, its intercept within its limit, its CV limit must be
    // positive, and it needs at least two replicates. The timestamps are compared with UTC times
    // formatted as ISO text.
    EXPECT_EQ(intValue(QStringLiteral(
                  "SELECT COUNT(*) FROM KitLots WHERE NOT (KitLots_StatusMode = 10"
                  " AND KitLots_Expiration BETWEEN date('now', 'localtime', '+6 months')"
                  "  AND date('now', 'localtime', '+18 months')"
                  " AND KitLots_LastAdjustment < strftime('%Y-%m-%dT%H:%M:%fZ', 'now')"
                  " AND KitLots_AdjustmentDue > strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+7 days')"
                  " AND KitLots_LastAdjustment < KitLots_AdjustmentDue"
                  " AND julianday(KitLots_AdjustmentDue) - julianday(KitLots_LastAdjustment)"
                  "  = KitLots_AdjustmentDays"
                  " AND KitLots_SlopeLimitLow < KitLots_Slope"
                  " AND KitLots_Slope < KitLots_SlopeLimitHigh"
                  " AND abs(KitLots_Intercept) <= KitLots_InterceptLimit"
                  " AND KitLots_CVLimit > 0 AND KitLots_MinReplicates >= 2)")),
              0);
}

// Only level 0 and level 2 of the same kit lot and adjustor lot are paired. A lot missing either
// level drops out of the join and is not checked.
TEST_F(RunJudgementSeedTest, EveryAdjustorLevelHasATargetWithinItsKitsSlopeLimits)
{
    // Both the concentration and the expected counts of each adjustor level must be positive.
    EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM Adjustors"
                                      " WHERE Adjustors_TargetValue <= 0"
                                      " OR Adjustors_TargetCPS <= 0")),
              0);
    // The targets' own line lies inside the window of slopes an adjustment may have.
    EXPECT_EQ(intValue(QStringLiteral(
                  "SELECT COUNT(*) FROM Adjustors low JOIN Adjustors high"
                  " ON high.Adjustors_KitLotsID = low.Adjustors_KitLotsID"
                  " AND high.Adjustors_Lot = low.Adjustors_Lot AND high.Adjustors_Level = 2"
                  " JOIN KitLots ON KitLots_ID = low.Adjustors_KitLotsID"
                  " WHERE low.Adjustors_Level = 0 AND NOT ((high.Adjustors_TargetCPS"
                  " - low.Adjustors_TargetCPS) / (high.Adjustors_TargetValue"
                  " - low.Adjustors_TargetValue) BETWEEN KitLots_SlopeLimitLow"
                  " AND KitLots_SlopeLimitHigh)")),
              0);
}

// Builds planned tests from the catalogue, so that FillRunTargets is given real test and kit IDs.
class RunTargetsTest : public RunJudgementFixture
{
protected:
    PlannedTest plannedTest(const QString &test) const
    {
        PlannedTest planned;
        planned.TestName = test;
        planned.TestID = testId(test);
        // The kit is the KitLots row of the named test. intValue reads only the first row, so if a
        // test has several lots, whichever comes first is taken.
        planned.KitID =
            intValue(QStringLiteral("SELECT KitLots_ID FROM KitLots JOIN Tests ON Tests_ID ="
                                    " KitLots_TestsID WHERE Tests_Name = :name"),
                     test);
        return planned;
    }
};

TEST_F(RunTargetsTest, AControlGetsItsLevelsTargetsAndEveryTestItsKitsCurve)
{
    PlannedSample sample;
    // Kind 2 is used with a control and a level here. The test expects level 2 targets of THYROID
    // for TSH and FT4, and TSH's kit curve with slope 12000 × 1.02 = 12240 and intercept 600.
    sample.Kind = 2;
    sample.ControlsID = controlId(QStringLiteral("THYROID"));
    sample.ControlLevel = 2;
    sample.Tests = {plannedTest(QStringLiteral("TSH")), plannedTest(QStringLiteral("FT4"))};
    FillRunTargets(database(), sample);

    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Mean, 4.8);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).SD, 0.25);
    EXPECT_DOUBLE_EQ(sample.Tests.at(1).Mean, 1.45);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Slope, 12000 * 1.02);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Intercept, 600);
    // A control gets no expected counts, so TargetCPS stays at zero.
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).TargetCPS, 0);
}

TEST_F(RunTargetsTest, AnAdjustorGetsItsLevelsExpectedCPS)
{
    PlannedSample sample;
    // Kind 3 with an adjustor row. The test expects 12000 × 40 + 600 = 480600 counts for level 2
    // of TSH's kit, and a QC mean left at zero.
    sample.Kind = 3;
    sample.Tests = {plannedTest(QStringLiteral("TSH"))};
    // The kit ID is put into the SQL text with %1, because intValue binds only :name.
    sample.AdjustorsID = intValue(QStringLiteral("SELECT Adjustors_ID FROM Adjustors"
                                                 " WHERE Adjustors_Level = 2"
                                                 " AND Adjustors_KitLotsID = %1")
                                      .arg(sample.Tests.at(0).KitID));
    FillRunTargets(database(), sample);

    EXPECT_DOUBLE_EQ(sample.Tests.at(0).TargetCPS, 12000 * 40 + 600);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Mean, 0);
}

TEST_F(RunTargetsTest, ATestWithoutTargetsKeepsItsDefaults)
{
    PlannedSample sample;
    sample.Kind = 2;
    sample.ControlsID = controlId(QStringLiteral("THYROID"));
    sample.ControlLevel = 2;
    sample.Tests = {plannedTest(QStringLiteral("PSA"))};
    // The kit ID has no KitLots row, and PSA is not among THYROID's linked tests. So every value
    // is expected to keep its PlannedTest default: slope 1, and intercept, mean and SD 0.
    sample.Tests[0].KitID = 9999;
    FillRunTargets(database(), sample);

    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Slope, 1);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Intercept, 0);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).Mean, 0);
    EXPECT_DOUBLE_EQ(sample.Tests.at(0).SD, 0);
}

} // namespace
