/*
 * Drives StoreAdjustment with adjustor samples of the seeded TSH kit lot, then reads the kit lot
 * and the adjustment tables back to check what one or two levels leave there. Each test stores the
 * low level and then the high one through storeAdjustor. That helper numbers samples and result
 * keys from a counter, so later queries can find them. A first level only opens a waiting history;
 * the second closes it, and only a passing curve replaces the kit's slope and intercept. Refused
 * calls are checked by the error number ErrorNumberOf reports for them, with no history written.
 */
#include "RunJudgementFixture.h"
#include "components/AdjustorLevel.h"
#include "support/ErrorNumber.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/run/RunJudgement.h"
#include "rules/AdjustmentCurve.h"

#include <gtest/gtest.h>

namespace {

// The seeded TSH kit lot: adjustor levels at 0.5 and 40 µIU/mL on the expected curve
// CPS = 12000 × value + 600, adjusted every 28 days, expiring on 30 November 2027 as shipped.
constexpr qint32 TSHKit = 241;
// Replicates with mean 6600, the expected curve at 0.5: 12000 × 0.5 + 600.
const QList<double> LowLevel{6500, 6600, 6700};
// Mean 480600, the curve at 40: 12000 × 40 + 600. With the low level this gives slope (480600 −
// 6600) / 39.5 = 12000 and intercept 6600 − 12000 × 0.5 = 600.
const QList<double> HighLevel{478600, 480600, 482600};

class AdjustmentStoreTest : public RunJudgementFixture
{
protected:
    void SetUp() override
    {
        RunJudgementFixture::SetUp();
        // The adjustments this store writes, alone: not those a new database ships with.
        SqlQuery(database(), QStringLiteral("DELETE FROM AdjustmentHistories")).exec();
        // m_kit comes from the database by test name, and the tests compare the returned record's
        // KitID to it.
        m_kit = intValue(QStringLiteral("SELECT KitLots_ID FROM KitLots"
                                        " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                        " WHERE Tests_Name = :name"),
                         QStringLiteral("TSH"));
    }

    qint32 adjustorOfLevel(qint32 level) const
    {
        // Both numbers are spliced into the text with arg, so this query binds no :name.
        return intValue(QStringLiteral("SELECT Adjustors_ID FROM Adjustors"
                                       " WHERE Adjustors_KitLotsID = %1 AND Adjustors_Level = %2")
                            .arg(m_kit)
                            .arg(level));
    }

    std::optional<KitStatusRecord> storeAdjustor(qint32 level, const QList<double> &replicates,
                                                 qint32 status = RunStatus::Finished,
                                                 qint32 kitLot = TSHKit)
    {
        // The counter makes the n-th stored sample's ID n, its sample key 100 + n and its one
        // result key 1000 + n, read at minute n of TimeOf. The second call therefore gives keys
        // 102 and 1002, the ones the first test queries.
        ++m_samples;
        FinishedSample sample;
        sample.SampleID = m_samples;
        sample.Kind = 3;
        sample.AdjustorsID = adjustorOfLevel(level);
        sample.TimeRead = TimeOf(m_samples);
        // Value is left at 0; the curve the tests check comes from the replicates set next.
        FinishedResult result = ResultOf(QStringLiteral("TSH"), 0, kitLot, status);
        result.Replicates = replicates;
        result.ResultTime = TimeOf(m_samples);
        sample.Results = {result};
        // Returns a kit record only when a level completes an adjustment; the first level of a
        // pair yields none.
        return StoreAdjustment(database(), 100 + m_samples, sample, {1000 + m_samples});
    }

    double kitValue(const char *column) const
    {
        // The column name enters the SQL as text, so only fixed column names belong here.
        return realValue(QStringLiteral("SELECT %1 FROM KitLots WHERE KitLots_ID = %2")
                             .arg(QLatin1String(column))
                             .arg(m_kit));
    }

    qint32 count(const char *table) const
    {
        return intValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }

    // Holds 0 until SetUp looks the kit up.
    qint32 m_kit = 0;
    qint32 m_samples = 0;
};

TEST_F(AdjustmentStoreTest, TheAdjustmentWaitsForTheSecondLevel)
{
    const double seededSlope = kitValue("KitLots_Slope");
    // With one level stored there is no record, the history waits, and the kit keeps its seeded
    // slope.
    EXPECT_FALSE(storeAdjustor(AdjustorLevel::Low, LowLevel));
    EXPECT_EQ(intValue(QStringLiteral("SELECT AdjHist_CalibrationStatus FROM AdjustmentHistories")),
              AdjustmentStatus::Waiting);
    EXPECT_DOUBLE_EQ(kitValue("KitLots_Slope"), seededSlope);

    const std::optional<KitStatusRecord> kit = storeAdjustor(AdjustorLevel::High, HighLevel);
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->KitID, m_kit);
    EXPECT_EQ(kit->StatusMode, KitStatusMode::Adjusted);
    EXPECT_EQ(kit->LastAdjustment, TimeOf(2));
    // Due 28 days after the adjustment, the kit lot's adjustment interval.
    EXPECT_EQ(kit->AdjustmentDue, TimeOf(2).addDays(28));
    EXPECT_EQ(kit->KitExpiration, shippedDate(QDate(2027, 11, 30)).startOfDay());
    EXPECT_NEAR(kitValue("KitLots_Slope"), 12000, 1e-6);
    EXPECT_NEAR(kitValue("KitLots_Intercept"), 600, 1e-6);

    // One history with the curve and the limits it met, its two levels and their replicates.
    ASSERT_EQ(count("AdjustmentHistories"), 1);
    EXPECT_EQ(intValue(QStringLiteral("SELECT AdjHist_CalibrationStatus FROM AdjustmentHistories")),
              AdjustmentStatus::Complete);
    EXPECT_EQ(textValue(QStringLiteral("SELECT AdjHist_CalibrationDate FROM AdjustmentHistories")),
              QStringLiteral("2026-12-14T09:02:00.000Z"));
    EXPECT_NEAR(realValue(QStringLiteral("SELECT AdjHist_Slope FROM AdjustmentHistories")), 12000,
                1e-6);
    EXPECT_EQ(intValue(QStringLiteral("SELECT AdjHist_NumOfCalibrators FROM AdjustmentHistories")),
              2);
    EXPECT_DOUBLE_EQ(
        realValue(QStringLiteral("SELECT AdjHist_SlopeLimitLow FROM AdjustmentHistories")), 9600);
    EXPECT_EQ(count("AdjustmentLevels"), 2);
    EXPECT_DOUBLE_EQ(realValue(QStringLiteral("SELECT AL_MeanCPS FROM AdjustmentLevels"
                                              " WHERE AL_SamplesID = 102 AND AL_ResultsID = 1002")),
                     480600);
    // Three replicates for each of the two levels.
    EXPECT_EQ(count("AdjustmentReplicates"), 6);
    EXPECT_EQ(intValue(QStringLiteral("SELECT MAX(AdjRep_ReplicateNum) FROM AdjustmentReplicates")),
              3);
}

TEST_F(AdjustmentStoreTest, AFailedAdjustmentKeepsTheKitsCurve)
{
    const double seededSlope = kitValue("KitLots_Slope");
    const QString lastAdjustment =
        textValue(QStringLiteral("SELECT KitLots_LastAdjustment FROM KitLots WHERE KitLots_ID = %1")
                      .arg(m_kit));
    // Low mean 6600 and high mean 300000 give slope (300000 − 6600) / 39.5 ≈ 7427.8, below the
    // 9600 low limit, so the history ends as SlopeOutOfLimits.
    storeAdjustor(AdjustorLevel::Low, {6600, 6600});
    const std::optional<KitStatusRecord> kit = storeAdjustor(AdjustorLevel::High, {300000, 300000});

    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->StatusMode, KitStatusMode::AdjustmentFailed);
    // LastAdjustment keeps the kit's stored value, compared as UTC text with milliseconds, the
    // form the column holds.
    EXPECT_EQ(kit->LastAdjustment.toUTC().toString(Qt::ISODateWithMs), lastAdjustment);
    EXPECT_DOUBLE_EQ(kitValue("KitLots_Slope"), seededSlope);
    EXPECT_DOUBLE_EQ(kitValue("KitLots_Intercept"), 600);
    EXPECT_EQ(intValue(QStringLiteral("SELECT AdjHist_CalibrationStatus FROM AdjustmentHistories")),
              AdjustmentStatus::SlopeOutOfLimits);
    EXPECT_NEAR(realValue(QStringLiteral("SELECT AdjHist_Slope FROM AdjustmentHistories")),
                (300000.0 - 6600) / 39.5, 1e-6);

    // The next adjustor starts a new adjustment.
    EXPECT_FALSE(storeAdjustor(AdjustorLevel::Low, LowLevel));
    // The failed history stays, and the new low level opens a second one.
    EXPECT_EQ(count("AdjustmentHistories"), 2);
}

TEST_F(AdjustmentStoreTest, ALevelMeasuredAgainReplacesItsEarlierReading)
{
    // A low mean of 20000 would not give intercept 600, so the 600 checked below shows that the
    // later low reading is the one used.
    storeAdjustor(AdjustorLevel::Low, {20000, 20000});
    storeAdjustor(AdjustorLevel::Low, LowLevel);
    const std::optional<KitStatusRecord> kit = storeAdjustor(AdjustorLevel::High, HighLevel);

    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->StatusMode, KitStatusMode::Adjusted);
    EXPECT_NEAR(kitValue("KitLots_Intercept"), 600, 1e-6);
    EXPECT_EQ(count("AdjustmentHistories"), 1);
    // All three readings stay as levels under the one history.
    EXPECT_EQ(count("AdjustmentLevels"), 3);
}

TEST_F(AdjustmentStoreTest, AnAdjustmentAfterTheKitExpiredFails)
{
    // Sets an expiration earlier than the fixture's reading times.
    exec(QStringLiteral("UPDATE KitLots SET KitLots_Expiration = '2026-12-13'"));
    storeAdjustor(AdjustorLevel::Low, LowLevel);
    const std::optional<KitStatusRecord> kit = storeAdjustor(AdjustorLevel::High, HighLevel);

    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->StatusMode, KitStatusMode::AdjustmentFailed);
    EXPECT_EQ(intValue(QStringLiteral("SELECT AdjHist_CalibrationStatus FROM AdjustmentHistories")),
              AdjustmentStatus::KitExpired);
}

TEST_F(AdjustmentStoreTest, AnAdjustorResultThatEndedInAnErrorAddsNothing)
{
    // A result with status NoValue adds no level and opens no history.
    EXPECT_FALSE(storeAdjustor(AdjustorLevel::Low, LowLevel, RunStatus::NoValue));
    EXPECT_EQ(count("AdjustmentHistories"), 0);
    EXPECT_EQ(count("AdjustmentLevels"), 0);
}

TEST_F(AdjustmentStoreTest, AnotherKitLotOrAnUnknownAdjustorIsRefused)
{
    // 99999 is not a seeded kit lot.
    EXPECT_EQ(ErrorNumberOf(
                  [&] { storeAdjustor(AdjustorLevel::Low, LowLevel, RunStatus::Finished, 99999); }),
              InstrumentRunError::UnknownKit);

    // Adjustor 9999 does not exist, so no kit is found for it either.
    FinishedSample unknown;
    unknown.Kind = 3;
    unknown.AdjustorsID = 9999;
    unknown.Results = {ResultOf(QStringLiteral("TSH"), 0, TSHKit)};
    EXPECT_EQ(ErrorNumberOf([&] { StoreAdjustment(database(), 1, unknown, {1}); }),
              InstrumentRunError::UnknownKit);

    FinishedSample otherTest = unknown;
    otherTest.AdjustorsID = adjustorOfLevel(AdjustorLevel::Low);
    // A real adjustor of the TSH kit paired with an FT4 result on kit 242 is refused as
    // InvalidValue instead.
    otherTest.Results = {ResultOf(QStringLiteral("FT4"), 0, 242)};
    EXPECT_EQ(ErrorNumberOf([&] { StoreAdjustment(database(), 1, otherTest, {1}); }),
              InstrumentRunError::InvalidValue);
    // None of the refused calls wrote a history.
    EXPECT_EQ(count("AdjustmentHistories"), 0);
}

} // namespace
