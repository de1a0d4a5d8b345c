/*
 * Builds four ListedSamples lists from a table of stored keys, reads them all, places the screen
 * on one key and hands their addresses to a SampleSteps, whose steps move within one kind or
 * across the kinds in order. The table cases check three things: the flag a step returns, the kind
 * it leaves in its in-out argument, and the key the landed list stands on. The other tests change
 * a list's stored keys, search or failing flag after SampleSteps is built. They show that new and
 * deleted keys count only once the kind is read again, that a search narrows the walk until a
 * refresh, and that a failing record object fails Open and the steps.
 */
#include "results/SampleSteps.h"
#include "ListedSamples.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Each kind's samples by key, Patient to Verifier: a kind's keys are its number times ten and up.
using Stored = std::array<QList<qint32>, 4>;

class Kinds
{
public:
    // Copies each row of the table into the list at the same position, so row 0 feeds kind 1 and
    // row 3 feeds kind 4.
    explicit Kinds(const Stored &stored)
    {
        for (std::size_t kind = 0; kind < m_samples.size(); ++kind)
            m_samples[kind].stored = stored[kind];
    }
    // Kinds are numbered from 1, so kind n is element n - 1; nothing checks the range, so only 1
    // to 4 may be passed.
    ListedSamples &operator[](qint32 lKind) { return m_samples[std::size_t(lKind - 1)]; }
    SampleSteps Steps()
    {
        // SampleSteps receives pointers into m_samples, so this Kinds must outlive it, and stored
        // keys, searches or failing flags set later through operator[] reach the walk.
        return SampleSteps({&m_samples[0], &m_samples[1], &m_samples[2], &m_samples[3]});
    }
    // Every kind read, and the screen on lKey of lKind.
    void StandOn(qint32 lKind, qint32 lKey)
    {
        for (ListedSamples &samples : m_samples)
            samples.RefreshByDateTime({}, {});
        // ASSERT_TRUE in this void helper ends only the helper on failure, so the calling test
        // goes on from wherever the screen stands.
        ASSERT_TRUE((*this)[lKind].GoToRec(lKey));
    }

private:
    std::array<ListedSamples, 4> m_samples;
};

// Kind 3 is left empty so the across cases can show it passed over; kinds 1 and 4 hold two keys
// each to step between, kind 2 only one.
const Stored MixedDay = {QList<qint32>{11, 12}, {21}, {}, {41, 42}};
const Stored OnlyVerifiers = {QList<qint32>{}, {}, {}, {41, 42}};
const Stored OnePatient = {QList<qint32>{11}, {}, {}, {}};

// One row of the step table: across chooses StepAcrossKinds over StepWithinKind, and forward gives
// its direction.
struct StepCase
{
    const char *name;
    Stored stored;
    qint32 kind;
    qint32 key;
    bool across;
    bool forward;
    // Expected: a sample to show, and where the screen then stands.
    bool positioned;
    qint32 kindAfter;
    qint32 keyAfter;
};

// Lets gtest name a failing case by its name rather than dump its bytes.
void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.name;
}

class SampleStepTable : public testing::TestWithParam<StepCase>
{};

TEST_P(SampleStepTable, AStepLandsWhereTheOperatorExpects)
{
    const StepCase &c = GetParam();
    Kinds kinds(c.stored);
    kinds.StandOn(c.kind, c.key);
    const SampleSteps steps = kinds.Steps();
    // The step takes the kind by reference and writes back the kind it lands on, which is checked
    // against kindAfter even when nothing is positioned.
    qint32 lKind = c.kind;
    const bool bPositioned = c.across ? steps.StepAcrossKinds(lKind, c.forward, {}, {})
                                      : steps.StepWithinKind(lKind, c.forward);
    EXPECT_EQ(bPositioned, c.positioned);
    EXPECT_EQ(lKind, c.kindAfter);
    if (c.positioned) {
        // Only a positioned step leaves a key to compare.
        EXPECT_EQ(kinds[lKind].PrimaryKey(), c.keyAfter);
    }
}

// Steps at an end return true and stay put rather than fail or wrap. For AllPassesOverAnEmptyKind:
// standing on 21, the only kind-2 key, a forward step across finds nothing more in kind 2, skips
// kind 3, which MixedDay leaves empty, and stands on 41, the first key of kind 4.
INSTANTIATE_TEST_SUITE_P(
    Steps, SampleStepTable,
    testing::Values(
        StepCase{"NextWithinTheKind", MixedDay, 1, 11, false, true, true, 1, 12},
        StepCase{"NextOnTheKindsLastStaysThere", MixedDay, 1, 12, false, true, true, 1, 12},
        StepCase{"PreviousOnTheKindsFirstStaysThere", MixedDay, 4, 41, false, false, true, 4, 41},
        StepCase{"OneKindNeverLeavesIt", MixedDay, 2, 21, false, true, true, 2, 21},
        StepCase{"AllStepsWithinTheKindFirst", MixedDay, 4, 41, true, true, true, 4, 42},
        StepCase{"AllGoesOnToTheNextKindsFirst", MixedDay, 1, 12, true, true, true, 2, 21},
        StepCase{"AllPassesOverAnEmptyKind", MixedDay, 2, 21, true, true, true, 4, 41},
        StepCase{"AllComesBackToThePreviousKindsLast", MixedDay, 4, 41, true, false, true, 2, 21},
        StepCase{"AllBackFromAdjustorReachesTheLastPatient", MixedDay, 2, 21, true, false, true, 1,
                 12},
        StepCase{"AllDoesNotWrapPastTheLastKind", MixedDay, 4, 42, true, true, true, 4, 42},
        StepCase{"AllDoesNotWrapBeforeTheFirstKind", MixedDay, 1, 11, true, false, true, 1, 11},
        StepCase{"AllWithOneKindKeepsItsLast", OnlyVerifiers, 4, 42, true, true, true, 4, 42},
        StepCase{"AllWithOneKindKeepsItsFirst", OnlyVerifiers, 4, 41, true, false, true, 4, 41},
        StepCase{"AllWithOneSampleKeepsIt", OnePatient, 1, 11, true, true, true, 1, 11}),
    [](const testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// What the walk meets between two steps: samples stored or deleted meanwhile, a search, a record
// object that says no.
TEST(SampleStepsTest, ANewSampleShowsOnlyWhenItsKindIsReadAgain)
{
    Kinds kinds(MixedDay);
    kinds.StandOn(1, 12);
    const SampleSteps steps = kinds.Steps();
    // Both keys are added after StandOn read every kind, so neither list holds them yet.
    kinds[1].stored.append(13);
    kinds[3].stored.append(31);
    qint32 lKind = 1;
    // The patients were read before 13 came; the controls are read on the way and show 31.
    ASSERT_TRUE(steps.StepWithinKind(lKind, true));
    EXPECT_EQ(kinds[1].PrimaryKey(), 12);
    // From 12, the last patient, the first step lands on 21; the second finds nothing more in kind
    // 2 and enters kind 3, reading it there.
    ASSERT_TRUE(steps.StepAcrossKinds(lKind, true, {}, {}));
    ASSERT_TRUE(steps.StepAcrossKinds(lKind, true, {}, {}));
    EXPECT_EQ(lKind, 3);
    EXPECT_EQ(kinds[3].PrimaryKey(), 31);
    // Open reads kind 1 again, after which 13 can be found.
    EXPECT_EQ(steps.Open(1, {}, {}), SampleSteps::OnFirst);
    ASSERT_TRUE(steps.SampleGoToRec(1, 13));
}

TEST(SampleStepsTest, ADeletedOrUnknownSampleIsNotFoundAgain)
{
    Kinds kinds(MixedDay);
    kinds.StandOn(1, 11);
    const SampleSteps steps = kinds.Steps();
    // Removed after kind 1 was read; the refresh below reads it again without 12.
    kinds[1].stored.removeOne(12);
    ASSERT_TRUE(steps.SampleRefreshByDateTime(1, {}, {}));
    EXPECT_FALSE(steps.SampleGoToRec(1, 12));
    // Key 0 was never stored in any kind.
    EXPECT_FALSE(steps.SampleGoToRec(1, 0));
    EXPECT_TRUE(steps.SampleGoToRec(1, 11));
    // A kind the screen does not know has no samples and moves nowhere.
    for (const qint32 lKind : {0, 5, -1}) {
        EXPECT_EQ(steps.Of(lKind), nullptr);
        EXPECT_FALSE(steps.SampleMoveFirst(lKind));
        // An unknown kind is not reported as empty either: each of the four queries in this loop
        // answers false or null.
        EXPECT_FALSE(steps.HasNoSampleRecords(lKind));
        EXPECT_FALSE(steps.SampleGoToRec(lKind, 11));
    }
}

TEST(SampleStepsTest, AfterASearchTheWholeRangeComesBackOnTheChosenSample)
{
    Kinds kinds(MixedDay);
    kinds.StandOn(4, 41);
    const SampleSteps steps = kinds.Steps();
    // Only 42 matches, so kind 4's list now holds that key alone.
    kinds[4].Search({42});
    qint32 lKind = 4;
    // While the matches are up the walk knows only them.
    ASSERT_TRUE(steps.StepWithinKind(lKind, false));
    EXPECT_EQ(kinds[4].PrimaryKey(), 42);
    // The refresh brings back 41 and 42; the screen is put on 42 again before stepping back to 41.
    ASSERT_TRUE(steps.SampleRefreshByDateTime(4, {}, {}));
    ASSERT_TRUE(steps.SampleGoToRec(4, 42));
    ASSERT_TRUE(steps.StepWithinKind(lKind, false));
    EXPECT_EQ(kinds[4].PrimaryKey(), 41);
}

struct OpenCase
{
    const char *name;
    QList<qint32> stored;
    bool failing;
    SampleSteps::Opening opening;
};

void PrintTo(const OpenCase &c, std::ostream *out)
{
    *out << c.name;
}

class SampleOpenTable : public testing::TestWithParam<OpenCase>
{};

TEST_P(SampleOpenTable, OpeningAKindReadsItAgainAndStandsOnItsFirst)
{
    const OpenCase &c = GetParam();
    // Only kind 3 holds keys, and its failing flag is set before Open is called.
    Kinds kinds({QList<qint32>{}, {}, c.stored, {}});
    kinds[3].failing = c.failing;
    EXPECT_EQ(kinds.Steps().Open(3, {}, {}), c.opening);
    if (c.opening == SampleSteps::OnFirst) {
        // Open stands on the first stored key, 31 for the Samples case.
        EXPECT_EQ(kinds[3].PrimaryKey(), c.stored.first());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Open, SampleOpenTable,
    testing::Values(OpenCase{"Samples", {31, 32}, false, SampleSteps::OnFirst},
                    OpenCase{"NoSample", {}, false, SampleSteps::KindEmpty},
                    OpenCase{"RecordObjectSaysNo", {31}, true, SampleSteps::Failed}),
    [](const testing::TestParamInfo<OpenCase> &info) { return info.param.name; });

TEST(SampleStepsTest, AMoveThatFailsShortOfTheEndFailsTheStep)
{
    Kinds kinds(MixedDay);
    kinds.StandOn(1, 11);
    const SampleSteps steps = kinds.Steps();
    // Set after StandOn, so reading and positioning succeeded and the failure reaches the steps.
    kinds[1].failing = true;
    qint32 lKind = 1;
    EXPECT_FALSE(steps.StepWithinKind(lKind, true));
    EXPECT_FALSE(steps.StepAcrossKinds(lKind, true, {}, {}));
    // A failed across step leaves the kind where it was.
    EXPECT_EQ(lKind, 1);
}

} // namespace
