/*
 * Checks the adjustment log's data access against adjustments stored the way adjustor samples
 * store them. The fixture removes the shipped adjustments, and each test stores its own with
 * StoreAdjustment. A test then selects a recordset (adjustments, tests, replicates or the previous
 * adjustment) and walks it with MoveFirst or from where the select leaves it, MoveNext and Eof.
 * The checks cover date range, test filter and order, which adjustments stay unlisted, the
 * calibrator counts a range reports, and the reference figures drawn from earlier adjustments.
 */
#include "KitsFixture.h"
#include "components/AdjustorLevel.h"

#include "components/AdjustmentLog.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "platform/store/SqlQuery.h"
#include "support/RunSamples.h"

#include <algorithm>

namespace {

// The adjustment log's recordsets over adjustments stored as the instrument's adjustor samples
// store them.
class AdjustmentLogDataTest : public KitsFixture
{
protected:
    void SetUp() override
    {
        KitsFixture::SetUp();
        // Without this the shipped adjustments would appear in every list, and the exact id lists
        // below would fail.
        RemoveShippedAdjustments();
        m_log = New<AdjLogDAWrapper>();
    }

    // Walks the Adjustments recordset from MoveFirst until Eof and collects each row's AdjHistID
    // in the order of the last SelectAdjustments call. After it returns, the cursor sits at Eof.
    QList<qint32> adjustmentIds()
    {
        QList<qint32> ids;
        for (m_log->MoveFirst(AdjLogRecordset::Adjustments);
             !m_log->Eof(AdjLogRecordset::Adjustments);
             m_log->MoveNext(AdjLogRecordset::Adjustments))
            ids.append(m_log->Adjustment().AdjHistID);
        return ids;
    }

    std::shared_ptr<AdjLogDAWrapper> m_log;
};

const QDateTime Day1(QDate(2026, 6, 1), QTime(8, 0));
const QDateTime Day2(QDate(2026, 6, 2), QTime(8, 0));
// Day3 ends on its last second, so an open-ended range or one ending on Day3 still reaches it.
const QDateTime Day3(QDate(2026, 6, 3), QTime(23, 59, 59));
// Three replicates each for the low and the high level. They are reused wherever the counts
// themselves do not matter.
const QList<double> TshLow{6600, 6650, 6550};
const QList<double> TshHigh{480600, 481000, 480200};

TEST_F(AdjustmentLogDataTest, RangeTestAndOrderSelectTheListedAdjustments)
{
    const qint32 first = StoreAdjustment(QStringLiteral("TSH"), Day1, TshLow, TshHigh);
    const qint32 second =
        StoreAdjustment(QStringLiteral("TSH"), Day2, {6800, 6810, 6790}, {500000, 500500, 499500});
    const qint32 ft4 = StoreAdjustment(QStringLiteral("FT4"), Day3, {43400, 43300, 43500},
                                       {510900, 511000, 510800});

    // The range includes both ends: second is stored exactly at Day2 and is still listed, while
    // ft4 on Day3 falls outside. The third field is a test id, and 0 applies no test filter.
    m_log->SelectAdjustments({Day1, Day2, 0}, AdjLogOrder::Stored);
    EXPECT_EQ(adjustmentIds(), (QList<qint32>{first, second}));
    // Null QDateTime values leave both ends open.
    m_log->SelectAdjustments({{}, {}, 0}, AdjLogOrder::Stored);
    EXPECT_EQ(adjustmentIds(), (QList<qint32>{first, second, ft4})) << "open ends: all dates";
    // The slopes are read back through FindAdjustment in the listed order. is_sorted over reverse
    // iterators passes only if they never rise from first to last.
    m_log->SelectAdjustments({{}, {}, 0}, AdjLogOrder::SlopeDescending);
    QList<double> slopes;
    for (const qint32 id : adjustmentIds()) {
        ASSERT_TRUE(m_log->FindAdjustment(id));
        slopes.append(m_log->Adjustment().Slope);
    }
    EXPECT_TRUE(std::is_sorted(slopes.crbegin(), slopes.crend())) << "descending slopes";

    // Empty bounds list every test that has a listed adjustment, ordered by name.
    m_log->SelectTests({}, {});
    QStringList tests;
    for (; !m_log->Eof(AdjLogRecordset::Tests); m_log->MoveNext(AdjLogRecordset::Tests))
        tests.append(m_log->Test().TestName);
    EXPECT_EQ(tests, (QStringList{"FT4", "TSH"}));
    ASSERT_TRUE(m_log->FindTest(QStringLiteral("TSH")));
    const AdjLogTest tsh = m_log->Test();
    // A stored adjustment has a low and a high level, so two calibrators.
    EXPECT_EQ(tsh.NumOfCalibrators, 2);
    // Filtering by TestID keeps both TSH adjustments and drops the FT4 one.
    m_log->SelectAdjustments({{}, {}, tsh.TestID}, AdjLogOrder::Stored);
    EXPECT_EQ(adjustmentIds(), (QList<qint32>{first, second}));

    ASSERT_TRUE(m_log->FindAdjustment(second));
    const AdjLogAdjustment row = m_log->Adjustment();
    EXPECT_EQ(row.TestName, "TSH");
    EXPECT_EQ(row.KitLot, "241");
    EXPECT_EQ(row.CalibrationDate, Day2);
    // A completed adjustment reads status 10, as stored by StoreAdjustment.
    EXPECT_EQ(row.CalibrationStatus, 10);
    EXPECT_EQ(row.KitExpiration, QDateTime(shippedDate(QDate(2027, 11, 30)), QTime(0, 0)));
}

TEST_F(AdjustmentLogDataTest, AWaitingAdjustmentIsNotListed)
{
    StoreAdjustment(QStringLiteral("TSH"), Day1, TshLow, TshHigh);
    // Setting every row to status 9 turns the only stored adjustment into one the log leaves out.
    SqlQuery(database(), QStringLiteral("UPDATE AdjustmentHistories SET"
                                        " AdjHist_CalibrationStatus = 9"))
        .exec();
    m_log->SelectAdjustments({{}, {}, 0}, AdjLogOrder::Stored);
    // An empty recordset is at Eof and Bof together.
    EXPECT_TRUE(m_log->Eof(AdjLogRecordset::Adjustments));
    EXPECT_TRUE(m_log->Bof(AdjLogRecordset::Adjustments));
    m_log->SelectTests({}, {});
    // A test with no listed adjustment is not offered either.
    EXPECT_TRUE(m_log->Eof(AdjLogRecordset::Tests));
}

// The tests a range offers, each with the most calibrators of its listed adjustments in the
// range; the log of every date finds them otherwise than a range does, and must agree with it.
TEST_F(AdjustmentLogDataTest, TheTestsOfARangeNameTheMostCalibratorsOfTheirListedAdjustments)
{
    const qint32 tshDay1 = StoreAdjustment(QStringLiteral("TSH"), Day1, TshLow, TshHigh);
    StoreAdjustment(QStringLiteral("TSH"), Day2, {6800, 6810, 6790}, {500000, 500500, 499500});
    StoreAdjustment(QStringLiteral("FT4"), Day3, {43400, 43300, 43500}, {510900, 511000, 510800});
    const qint32 ft4Waiting = StoreAdjustment(QStringLiteral("FT4"), Day1, {43400, 43300, 43500},
                                              {510900, 511000, 510800});
    // Only the id is bound as a parameter. The assignment text is spliced into the statement, so
    // it must be valid SQL.
    const auto set = [this](qint32 id, const char *assignment) {
        SqlQuery(database(), QStringLiteral("UPDATE AdjustmentHistories SET %1"
                                            " WHERE AdjHist_ID = :id")
                                 .arg(QLatin1String(assignment)))
            .bind(QStringLiteral(":id"), id)
            .exec();
    };
    set(tshDay1, "AdjHist_NumOfCalibrators = 1");
    // Not listed, so its three calibrators count nowhere.
    set(ft4Waiting, "AdjHist_NumOfCalibrators = 3, AdjHist_CalibrationStatus = 9");

    // Worked cases: "the first day" covers only tshDay1, whose count was set to 1, while
    // ft4Waiting on Day1 is unlisted, which gives "TSH 1". "the first two days" takes the larger
    // of TSH's 1 and 2, which gives "TSH 2". "from the last day on" reaches only FT4 on Day3.
    const struct
    {
        const char *name;
        QDateTime from, to;
        QStringList tests;
    } cases[] = {
        {"every date", {}, {}, {"FT4 2", "TSH 2"}},
        {"the first day", Day1, Day1.addSecs(3600), {"TSH 1"}},
        {"the first two days", Day1, Day2, {"TSH 2"}},
        {"the last two days", Day2, Day3, {"FT4 2", "TSH 2"}},
        {"from the last day on", Day3, {}, {"FT4 2"}},
        {"up to the first day", {}, Day1, {"TSH 1"}},
        {"a day without adjustments", Day3.addDays(1), Day3.addDays(2), {}},
    };
    // Each case reselects the tests. The walk starts from the cursor SelectTests leaves, with no
    // MoveFirst.
    for (const auto &c : cases) {
        m_log->SelectTests(c.from, c.to);
        QStringList tests;
        for (; !m_log->Eof(AdjLogRecordset::Tests); m_log->MoveNext(AdjLogRecordset::Tests))
            tests.append(QStringLiteral("%1 %2")
                             .arg(m_log->Test().TestName)
                             .arg(m_log->Test().NumOfCalibrators));
        // The case name marks which range failed.
        EXPECT_EQ(tests, c.tests) << c.name;
    }
}

TEST_F(AdjustmentLogDataTest, ReplicatesShowTheNewestReadingOfEachLevelAndNumber)
{
    // The low level measured twice before the high one completes the adjustment.
    const qint32 low =
        RunSamples::AdjustorsId(database(), QStringLiteral("TSH"), AdjustorLevel::Low);
    // A low reading taken ten minutes before the adjustment, with replicates 1, 2 and 3, which the
    // newer low reading of the same adjustor must hide.
    FinishedSample again =
        RunSamples::Sample(3, RunSamples::AddAdjustor(40, low),
                           {RunSamples::Result(database(), QStringLiteral("TSH"), 1.0)});
    again.AdjustorsID = low;
    again.TimeRead = Day1.addSecs(-600);
    again.Results[0].ResultTime = again.TimeRead;
    again.Results[0].Replicates = {1, 2, 3};
    // It is stored before StoreAdjustment, so the adjustment's own low readings are the newer
    // ones.
    New<SampleStore>()->StoreFinishedSample(again);
    const qint32 id = StoreAdjustment(QStringLiteral("TSH"), Day1, TshLow, TshHigh);

    m_log->SelectReplicates(id);
    QStringList rows;
    for (; !m_log->Eof(AdjLogRecordset::Replicates); m_log->MoveNext(AdjLogRecordset::Replicates)) {
        const AdjLogReplicate r = m_log->Replicate();
        rows.append(QStringLiteral("%1/%2=%3 lot %4")
                        .arg(r.AdjustorLevel)
                        .arg(r.ReplicateNum)
                        .arg(r.CPS)
                        .arg(r.LotNum));
    }
    // Only the newest reading of each level and replicate number is listed, so none of the values
    // 1, 2 or 3 appears.
    EXPECT_EQ(rows,
              (QStringList{"0/1=6600 lot 312", "0/2=6650 lot 312", "0/3=6550 lot 312",
                           "2/1=480600 lot 312", "2/2=481000 lot 312", "2/3=480200 lot 312"}));
}

TEST_F(AdjustmentLogDataTest, ThePreviousAdjustmentIsTheLastCompleteOfTheSameTestAndKitLot)
{
    const qint32 first = StoreAdjustment(QStringLiteral("TSH"), Day1, TshLow, TshHigh);
    StoreAdjustment(QStringLiteral("FT4"), Day2, {43400, 43300, 43500}, {510900, 511000, 510800});
    const qint32 third =
        StoreAdjustment(QStringLiteral("TSH"), Day3, {6800, 6810, 6790}, {500000, 500500, 499500});
    m_log->SelectAdjustments({{}, {}, 0}, AdjLogOrder::Stored);
    ASSERT_TRUE(m_log->FindAdjustment(first));
    const double firstSlope = m_log->Adjustment().Slope;

    // The FT4 adjustment between them is another test, so the previous TSH lot 241 adjustment
    // before third is first.
    m_log->SelectPreviousAdjustment(QStringLiteral("TSH"), QStringLiteral("241"), third);
    EXPECT_DOUBLE_EQ(m_log->PreviousSlope(), firstSlope);
    m_log->SelectPreviousAdjustment(QStringLiteral("TSH"), QStringLiteral("241"), first);
    // PreviousSlope reads 0 when no earlier adjustment matches.
    EXPECT_EQ(m_log->PreviousSlope(), 0) << "none before the first";
    // Quotes in a test code are a value like any other.
    m_log->SelectPreviousAdjustment(QStringLiteral("TSH' OR '1'='1"), QStringLiteral("241"), third);
    EXPECT_EQ(m_log->PreviousSlope(), 0);
    // The kit lot, too, is matched as a whole value, so the added text matches no row.
    m_log->SelectPreviousAdjustment(QStringLiteral("TSH"), QStringLiteral("241 OR 1=1"), third);
    EXPECT_EQ(m_log->PreviousSlope(), 0);

    // Only first precedes third for TSH, giving one data point on each count and an average slope
    // equal to first's.
    const AdjLogReference reference = m_log->Reference(third);
    EXPECT_EQ(reference.InstNumDataPoints, 1);
    EXPECT_EQ(reference.AssayNumDataPoints, 1);
    EXPECT_DOUBLE_EQ(reference.InstAvgSlope, firstSlope);
}

} // namespace
