/*
 * Tests AutoPrintPlan, which is built from a fixed "now" and an interval of 5 minutes. It decides
 * which waiting samples print, in what order, and when to look again. order() sorts the waiting
 * samples into a run and a backlog. printNow() takes the waiting list and the end of the earlier
 * group printed together, and returns the samples to print along with the new end of that group.
 * msUntilDue() gives the wait until the next look.
 */
#include "platform/store/run/AutoPrintPlan.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 Interval = 5;

const QDateTime &Now()
{
    static const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
    return now;
}

// A sample stored `minutes` ago; its key tells the samples apart.
WaitingSample Stored(qint32 key, double minutes)
{
    // Works in milliseconds so that fractional minutes such as 10.5 keep their exact age.
    return {key, 1, Now().addMSecs(qint64(-minutes * 60000))};
}

QList<qint32> Keys(const QList<WaitingSample> &samples)
{
    QList<qint32> keys;
    for (const WaitingSample &sample : samples)
        keys.append(sample.sampleKey);
    return keys;
}

// Samples of a run (waited less than twice the interval) print first, the backlog after, each
// group oldest first, samples stored at the same moment by key; a sample read twice prints once.
TEST(AutoPrintPlan, TheRunFirstThenTheBacklogEachOldestFirst)
{
    const AutoPrintPlan plan(Now(), Interval);
    // The cut between run and backlog is twice the interval before now: 2 × 5 × 60 s, that is 10
    // minutes.
    EXPECT_EQ(plan.atHandSince(), Now().addSecs(-2 * Interval * 60));
    const QList<WaitingSample> waiting = {Stored(1, 20),  Stored(2, 0), Stored(3, 9),
                                          Stored(4, 600), Stored(5, 9), Stored(6, 10.5),
                                          Stored(2, 0)};
    // Under 10 minutes (the run): key 3 and key 5 at 9 minutes, ordered by key, then key 2 at 0
    // minutes. The backlog follows: key 4 at 600, key 1 at 20, key 6 at 10.5. The second key 2 is
    // dropped.
    EXPECT_EQ(Keys(plan.order(waiting)), (QList<qint32>{3, 5, 2, 4, 1, 6}));
}

struct PrintNowCase
{
    const char *name;
    QList<WaitingSample> waiting; // in order
    QDateTime togetherUntil;
    QList<qint32> printed;
    QDateTime togetherAfter;
    qint64 msUntilDue;
};

void PrintTo(const PrintNowCase &c, std::ostream *out)
{
    *out << c.name;
}

class AutoPrintPlanNow : public testing::TestWithParam<PrintNowCase>
{};

TEST_P(AutoPrintPlanNow, PrintsTogetherOnceOneIsDue)
{
    const PrintNowCase &c = GetParam();
    const AutoPrintPlan plan(Now(), Interval);
    const AutoPrintPlan::Printing printing = plan.printNow(c.waiting, c.togetherUntil);
    EXPECT_EQ(Keys(printing.samples), c.printed);
    EXPECT_EQ(printing.togetherUntil, c.togetherAfter);
    // The same list is asked for its next look, even when printNow took samples from it.
    EXPECT_EQ(plan.msUntilDue(c.waiting), c.msUntilDue);
}

INSTANTIATE_TEST_SUITE_P(
    AutoPrint, AutoPrintPlanNow,
    testing::Values(
        PrintNowCase{"NothingWaits", {}, {}, {}, {}, AutoPrintPlan::LongestLookMs},
        PrintNowCase{"NoneDueYet", {Stored(1, 4.5), Stored(2, 1)}, {}, {}, {}, 30000},
        PrintNowCase{"TheLookAfterAMinuteAtMost", {Stored(1, 1)}, {}, {}, {}, 60000},
        PrintNowCase{"OneDueTakesEveryOne", {Stored(1, 5), Stored(2, 1)}, {}, {1, 2}, Now(), 0},
        PrintNowCase{
            "ADueBacklogTakesTheRun", {Stored(2, 1), Stored(1, 600)}, {}, {2, 1}, Now(), 0},
        PrintNowCase{"TheSamplesFoundDueTogetherGoOn",
                     {Stored(1, 4), Stored(2, 1)},
                     Now().addSecs(-120),
                     {1},
                     Now().addSecs(-120),
                     60000},
        PrintNowCase{
            "TogetherEndsWithTheLastOfThem", {Stored(2, 1)}, Now().addSecs(-120), {}, {}, 60000}),
    [](const testing::TestParamInfo<PrintNowCase> &info) { return std::string(info.param.name); });

} // namespace
