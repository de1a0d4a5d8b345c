/*
 * Stores control samples through StoreControlRuns and reads the QC runs back. The checks cover how
 * each result is judged against the history already stored for its test and level. storeControl
 * numbers samples from a counter and keys result i of sample n as 1000 × n + i. runs lists the
 * stored runs in insertion order with their test, status, rule and level. Results that end in an
 * error, tests or levels without automated QC, and key lists that do not match the results leave
 * no run.
 */
#include "RunJudgementFixture.h"
#include "support/ErrorNumber.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/run/RunJudgement.h"
#include "rules/WestgardRules.h"

#include <gtest/gtest.h>

namespace {

// Kit lots of the seeded tests.
constexpr qint32 TSHKit = 241;
constexpr qint32 FT4Kit = 242;
constexpr qint32 PSAKit = 244;
constexpr qint32 CEAKit = 245;
constexpr qint32 AFPKit = 246;

// Seeded targets of the thyroid control's level 2 for TSH (scheme 2 with two controls a run)
// and FT4 (scheme 3 with three).
constexpr double TSHMean = 4.8;
// Limits at 3 SD are 4.8 ∓ 0.75, that is 4.05 and 5.55.
constexpr double TSHSD = 0.25;
constexpr double FT4Mean = 1.45;
// At +0.5 SD an FT4 result is 1.47.
constexpr double FT4SD = 0.04;

// One QCRuns row as runs reads it: test name, status, rule and level number.
struct StoredRun
{
    QString test;
    qint32 status;
    QString rule;
    qint32 level;
};

class ControlRunStoreTest : public RunJudgementFixture
{
protected:
    // Stores a control sample of the named control lot and level; the sample and its results get
    // keys of their own.
    void storeControl(const QString &control, qint32 level, QList<FinishedResult> results)
    {
        FinishedSample sample;
        // The n-th sample gets ID n and key 100 + n, and it is read at minute n.
        sample.SampleID = ++m_samples;
        sample.Kind = 2;
        sample.ControlsID = controlId(control);
        sample.ControlLevel = level;
        sample.TimeRead = TimeOf(m_samples);
        QList<qint32> resultKeys;
        for (FinishedResult &result : results) {
            result.ResultTime = TimeOf(m_samples);
            // Result i of sample n is keyed 1000 × n + i, so sample 2's first result gets 2000.
            // The key list must match the results one for one.
            resultKeys.append(1000 * m_samples + qint32(resultKeys.size()));
        }
        sample.Results = results;
        StoreControlRuns(database(), 100 + m_samples, sample, resultKeys);
    }

    QList<StoredRun> runs() const
    {
        // Ordered by QCRun_ID, so the list follows the order in which runs were stored.
        SqlQuery query(database(),
                       QStringLiteral("SELECT Tests_Name, QCRun_Status, QCRun_Rule,"
                                      " QCRun_LevelNum FROM QCRuns JOIN Tests"
                                      " ON Tests_ID = QCRun_TestsID ORDER BY QCRun_ID"));
        query.exec();
        QList<StoredRun> stored;
        while (query.next())
            stored.append({query.value<QString>(0), query.value<qint32>(1), query.value<QString>(2),
                           query.value<qint32>(3)});
        return stored;
    }

    qint32 runCount() const { return intValue(QStringLiteral("SELECT COUNT(*) FROM QCRuns")); }

    qint32 m_samples = 0;
};

TEST_F(ControlRunStoreTest, ARunIsJudgedOverTheStoredHistoryOfItsLevel)
{
    // 4.8 + 2.2 × 0.25 = 5.35, beyond 2 SD but inside the 3 SD limit of 5.55.
    const double twoPointTwoSD = TSHMean + 2.2 * TSHSD;
    storeControl(QStringLiteral("THYROID"), 2,
                 {ResultOf(QStringLiteral("TSH"), twoPointTwoSD, TSHKit),
                  ResultOf(QStringLiteral("FT4"), FT4Mean, FT4Kit)});
    // With the first 5.35 already stored for level 2, this one makes two results beyond 2 SD on
    // the same side.
    storeControl(QStringLiteral("THYROID"), 2,
                 {ResultOf(QStringLiteral("TSH"), twoPointTwoSD, TSHKit)});

    const QList<StoredRun> stored = runs();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0).status, QCRunStatus::Warning);
    EXPECT_EQ(stored.at(0).rule, QStringLiteral("1-2s"));
    EXPECT_EQ(stored.at(1).test, QStringLiteral("FT4"));
    EXPECT_EQ(stored.at(1).status, QCRunStatus::Accepted);
    EXPECT_EQ(stored.at(1).rule, QString());
    EXPECT_EQ(stored.at(2).status, QCRunStatus::Rejected);
    EXPECT_EQ(stored.at(2).rule, QStringLiteral("2-2s"));

    // The last run holds what its report prints: keys, value, targets, scheme, time.
    SqlQuery last(database(),
                  QStringLiteral("SELECT QCRun_SamplesID, QCRun_ResultsID, QCRun_ControlsID,"
                                 " QCRun_KitLot, QCRun_Value, QCRun_Mean, QCRun_SD,"
                                 " QCRun_LowLimit, QCRun_HighLimit, QCRun_QCRule,"
                                 " QCRun_TimeCompleted FROM QCRuns ORDER BY QCRun_ID DESC"));
    last.exec();
    ASSERT_TRUE(last.next());
    // Sample key 100 + 2 and result key 1000 × 2 + 0 from storeControl.
    EXPECT_EQ(last.value<qint32>(0), 102);
    EXPECT_EQ(last.value<qint32>(1), 2000);
    EXPECT_EQ(last.value<qint32>(2), controlId(QStringLiteral("THYROID")));
    EXPECT_EQ(last.value<qint32>(3), TSHKit);
    EXPECT_DOUBLE_EQ(last.value<double>(4), twoPointTwoSD);
    EXPECT_DOUBLE_EQ(last.value<double>(5), TSHMean);
    EXPECT_DOUBLE_EQ(last.value<double>(6), TSHSD);
    // Compared within 1e-12 because mean ∓ 3 SD need not come out exact in binary.
    EXPECT_NEAR(last.value<double>(7), TSHMean - 3 * TSHSD, 1e-12);
    EXPECT_NEAR(last.value<double>(8), TSHMean + 3 * TSHSD, 1e-12);
    EXPECT_EQ(last.value<qint32>(9), QCScheme::MultiRule);
    EXPECT_EQ(last.value<QString>(10), QStringLiteral("2026-12-14T09:02:00.000Z"));
}

TEST_F(ControlRunStoreTest, EachLevelKeepsItsOwnHistory)
{
    // Level 3's result is stored first, yet level 2's single result below only warns, so the two
    // are not judged together.
    storeControl(QStringLiteral("THYROID"), 3, {ResultOf(QStringLiteral("TSH"), 20.59, TSHKit)});
    storeControl(QStringLiteral("THYROID"), 2,
                 {ResultOf(QStringLiteral("TSH"), TSHMean + 2.2 * TSHSD, TSHKit)});

    const QList<StoredRun> stored = runs();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0).level, 3);
    EXPECT_EQ(stored.at(1).level, 2);
    EXPECT_EQ(stored.at(1).status, QCRunStatus::Warning);
}

TEST_F(ControlRunStoreTest, TheMeanRuleOfNxSpansThreeRunsOfThree)
{
    // FT4 runs three controls a run: nine results on one side of the mean reject the ninth.
    for (int run = 0; run < 9; ++run)
        storeControl(QStringLiteral("THYROID"), 2,
                     {ResultOf(QStringLiteral("FT4"), FT4Mean + 0.5 * FT4SD, FT4Kit)});

    const QList<StoredRun> stored = runs();
    ASSERT_EQ(stored.size(), 9);
    for (int run = 0; run < 8; ++run)
        EXPECT_EQ(stored.at(run).status, QCRunStatus::Accepted) << run;
    // Each result is 1.47, 0.5 SD above the mean. The ninth fills the nine-result window of three
    // runs of three, so only it is rejected as 9-x.
    EXPECT_EQ(stored.at(8).status, QCRunStatus::Rejected);
    EXPECT_EQ(stored.at(8).rule, QStringLiteral("9-x"));
}

TEST_F(ControlRunStoreTest, ErrorsAndTestsWithoutAutomatedQCMakeNoRun)
{
    storeControl(QStringLiteral("TUMOR"), 1,
                 {ResultOf(QStringLiteral("AFP"), 6.5, AFPKit),
                  ResultOf(QStringLiteral("PSA"), 0, PSAKit, RunStatus::InstrumentFault),
                  ResultOf(QStringLiteral("CEA"), 2.4, CEAKit)});
    // AFP makes no run, and the PSA result ended in a fault, so CEA's is the only run.
    ASSERT_EQ(runs().size(), 1);
    EXPECT_EQ(runs().at(0).test, QStringLiteral("CEA"));

    // A level taken out of automated QC, and a level the control lot has no targets for.
    exec(QStringLiteral("UPDATE QCLevels SET QCLevels_UseForQC = 0"));
    // With every level out of QC, this CEA result makes no run.
    storeControl(QStringLiteral("TUMOR"), 1, {ResultOf(QStringLiteral("CEA"), 2.4, CEAKit)});
    // THYROID has no level 4 targets for TSH, so this makes no run either.
    storeControl(QStringLiteral("THYROID"), 4, {ResultOf(QStringLiteral("TSH"), 4.8, TSHKit)});
    EXPECT_EQ(runCount(), 1);
}

TEST_F(ControlRunStoreTest, ResultKeysThatDoNotMatchTheResultsAreRefused)
{
    FinishedSample sample;
    sample.Kind = 2;
    sample.ControlsID = controlId(QStringLiteral("THYROID"));
    sample.ControlLevel = 2;
    sample.Results = {ResultOf(QStringLiteral("TSH"), 4.8, TSHKit),
                      ResultOf(QStringLiteral("FT4"), 1.45, FT4Kit)};
    // Two results but only one key: refused with InvalidValue, and no run is written.
    EXPECT_EQ(ErrorNumberOf([&] { StoreControlRuns(database(), 1, sample, {7}); }),
              InstrumentRunError::InvalidValue);
    EXPECT_EQ(runCount(), 0);
}

} // namespace
