/*
 * Table tests for the HomeRules functions that need no screen: where each position stands on the
 * schematic, the text of a reagent line, seconds and whole minutes to a result, position groups,
 * and sample-status text codes. Each parameterised suite feeds one case struct through TEST_P, and
 * its PrintTo gives the failure message a readable case name instead of a byte dump. Expected
 * values are written out as numbers, not recomputed, so any change to a rule shows up here as a
 * mismatch.
 */
#include "status/HomeRules.h"

#include "components/ComError.h"

#include <gtest/gtest.h>

using namespace HomeRules;

namespace {

struct PlaceCase
{
    const char *what;
    // A function pointer lets one suite check all four placement functions with the same
    // assertion.
    QPointF (*place)(qint32);
    qint32 index;
    double left;
    double top;
};

void PrintTo(const PlaceCase &c, std::ostream *out)
{
    *out << c.what;
}

class PositionPlaces : public ::testing::TestWithParam<PlaceCase>
{};

TEST_P(PositionPlaces, StandAtTheirPlaceOnTheSchematic)
{
    const PlaceCase &c = GetParam();
    const QPointF place = c.place(c.index);
    // The 0.5 tolerance lets the trigonometric places be checked against rounded constants.
    EXPECT_NEAR(place.x(), c.left, 0.5) << c.what;
    EXPECT_NEAR(place.y(), c.top, 0.5) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Schematic, PositionPlaces,
    ::testing::Values(
        PlaceCase{"reagent 1 at the right", &ReagentCirclePlace, 0, 5500, 7100},
        PlaceCase{"reagent 4 at the bottom", &ReagentCirclePlace, 3, 4300, 8300},
        PlaceCase{"reagent 7 at the left", &ReagentCirclePlace, 6, 3100, 7100},
        PlaceCase{"reagent 10 at the top", &ReagentCirclePlace, 9, 4300, 5900},
        PlaceCase{"carousel 10 at the bottom", &CarouselCirclePlace, 9, 4400, 9210},
        PlaceCase{"carousel 25 at the left", &CarouselCirclePlace, 24, 190, 5000},
        PlaceCase{"carousel 40 at the top", &CarouselCirclePlace, 39, 4400, 790},
        PlaceCase{"carousel 55 at the right", &CarouselCirclePlace, 54, 8610, 5000},
        // 54 degrees from the bottom towards the right.
        PlaceCase{"carousel 1", &CarouselCirclePlace, 0, 4400 + 4210 * 0.80902,
                  5000 + 4210 * 0.58779},
        PlaceCase{"load chain 1 at the right end", &LoadChainPlace, 0, 10260, 7920},
        PlaceCase{"load chain 19 at the left end", &LoadChainPlace, 18, 3480, 5040},
        PlaceCase{"luminometer 1 beside carousel 57", &LuminometerPlace, 0, 8940, 6000},
        PlaceCase{"luminometer 24 at the top right", &LuminometerPlace, 23, 14040, 300}));

struct LineCase
{
    qint32 position;
    qint32 tests;
    const char *test;
    qint16 part;
    const char *line;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << "position " << c.position << ", " << c.tests << " tests of " << c.test << " part "
         << c.part;
}

class ReagentLines : public ::testing::TestWithParam<LineCase>
{};

TEST_P(ReagentLines, ReadCountCodePositionAndPart)
{
    const LineCase &c = GetParam();
    // ReagentLine right-aligns the count in three columns, shows "- -" for a negative count, pads
    // the test code to three characters, then appends the position and a part letter (0 A, 1 B, 2
    // C) with a space only after a one-digit position.
    EXPECT_EQ(ReagentLine(c.position, c.tests, QString::fromLatin1(c.test), c.part),
              QString::fromLatin1(c.line));
}

INSTANTIATE_TEST_SUITE_P(List, ReagentLines,
                         ::testing::Values(LineCase{3, 57, "T4", 0, " 57 T4 -3 A"},
                                           LineCase{1, 184, "TSH", 0, "184 TSH-1 A"},
                                           LineCase{10, 5, "FT4", 1, "  5 FT4-10B"},
                                           LineCase{12, 0, "B12", 2, "  0 B12-12C"},
                                           LineCase{4, -1, "CRT", 0, "- - CRT-4 A"},
                                           LineCase{9, 1234, "ABCD", 0, "1234 ABCD-9 A"}));

TEST(ReagentLines, EmptyPositionShowsItsNumber)
{
    // An empty position shows "- -" and POS with its number, with no part letter.
    EXPECT_EQ(EmptyReagentLine(7), QStringLiteral("- - POS-7"));
    EXPECT_EQ(EmptyReagentLine(12), QStringLiteral("- - POS-12"));
}

struct TimeCase
{
    const char *what;
    bool luminometer;
    bool kestrin;
    qint32 index;
    qint32 cyclesToGo;
    qint32 cycle;
    qint32 seconds;
    qint32 minutes;
};

void PrintTo(const TimeCase &c, std::ostream *out)
{
    *out << c.what;
}

class TimeToResult : public ::testing::TestWithParam<TimeCase>
{};

TEST_P(TimeToResult, CountsTheTurnsStillToMake)
{
    const TimeCase &c = GetParam();
    // Luminometer time needs no turn count, so cyclesToGo only reaches the carousel function.
    const qint32 seconds = c.luminometer
                               ? LuminometerSecondsToResult(c.index, c.cycle, c.kestrin)
                               : CarouselSecondsToResult(c.index, c.cyclesToGo, c.cycle, c.kestrin);
    EXPECT_EQ(seconds, c.seconds) << c.what;
    EXPECT_EQ(MinutesToResult(seconds), c.minutes) << c.what;
}

// Standard mode, cycle 30: carousel 57 with no turn left gives 690 s (23 cycles) and carousel 21
// on its last turn 1770 s (59 cycles); each extra turn adds 1800 s (60 cycles). In fast mode,
// cycle 43, an extra turn adds 516 s (12 cycles). Luminometer 1 gives 660 s (22 cycles).
INSTANTIATE_TEST_SUITE_P(
    Tubes, TimeToResult,
    ::testing::Values(
        TimeCase{"carousel 21, last turn", false, false, 20, 1, 30, 1770, 30},
        TimeCase{"carousel 21, one more turn", false, false, 20, 2, 30, 3570, 60},
        TimeCase{"carousel 57, no turn left", false, false, 56, 0, 30, 690, 12},
        TimeCase{"fast mode carousel 21, last turn", false, true, 20, 1, 43, 624, 11},
        TimeCase{"fast mode carousel 21, one more turn", false, true, 20, 2, 43, 1140, 19},
        TimeCase{"luminometer 1", true, false, 0, 0, 30, 660, 11},
        TimeCase{"luminometer 23", true, false, 22, 0, 30, 0, 0},
        // The tube at the end is being read: nothing left to wait, never a negative time.
        TimeCase{"luminometer 24", true, false, 23, 0, 30, 0, 0},
        TimeCase{"fast mode luminometer 1", true, true, 0, 0, 43, 280, 5},
        TimeCase{"fast mode luminometer 24", true, true, 23, 0, 43, 0, 0}));

TEST(TimeToResult, MinutesAreRoundedUpToWholeMinutes)
{
    // Minutes are the ceiling of seconds / 60: 1770 s is 29.5 minutes and gives 30, and 61 s gives
    // 2. Negative input gives 0.
    const std::pair<qint32, qint32> cases[] = {{0, 0},  {1, 1},   {30, 1},    {59, 1},    {60, 1},
                                               {61, 2}, {120, 2}, {1770, 30}, {3570, 60}, {-30, 0}};
    for (const auto &[seconds, minutes] : cases)
        EXPECT_EQ(MinutesToResult(seconds), minutes) << seconds;
}

TEST(TimeToResult, AnOverflowIsAnError)
{
    // 2,000,000,000 turns times a cycle of 32767 cannot fit a qint32, so the rule must throw
    // ComError rather than return a wrapped value.
    EXPECT_THROW(CarouselSecondsToResult(0, 2'000'000'000, 32767, false), ComError);
}

TEST(Groups, CountFivesOnTheCarouselAndThreesInTheLuminometer)
{
    // The carousel group is the ceiling of position / 5 (21 gives 5, 60 gives 12); the luminometer
    // group is the ceiling of position / 3 (22 and 24 both give 8).
    const std::pair<qint32, qint32> carousel[] = {{1, 1},  {5, 1},   {6, 2},
                                                  {21, 5}, {56, 12}, {60, 12}};
    for (const auto &[position, group] : carousel)
        EXPECT_EQ(CarouselGroup(position), group) << position;
    const std::pair<qint32, qint32> luminometer[] = {{1, 1}, {3, 1}, {4, 2}, {22, 8}, {24, 8}};
    for (const auto &[position, group] : luminometer)
        EXPECT_EQ(LuminometerGroup(position), group) << position;
}

TEST(SampleStatus, ListedStatusesHaveTheirTextOthersTheGeneralOne)
{
    // Statuses missing from the table, here 40, 42 and 62, all fall back to the same general text,
    // 216.
    const std::pair<qint32, qint32> cases[] = {{41, 356}, {43, 334},  {44, 1141}, {45, 359},
                                               {51, 288}, {55, 1137}, {60, 1123}, {61, 1124},
                                               {63, 355}, {40, 216},  {42, 216},  {62, 216}};
    for (const auto &[status, text] : cases)
        EXPECT_EQ(SampleStatusText(status), text) << status;
}

} // namespace
