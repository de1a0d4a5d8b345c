#include "results/ReviewActivation.h"

#include <gtest/gtest.h>

namespace {

using namespace ReviewActivation;

struct ActivationCase
{
    const char *name;
    Marks marks;
    Step step;
};

void PrintTo(const ActivationCase &c, std::ostream *out)
{
    *out << c.name;
}

class ActivationTable : public testing::TestWithParam<ActivationCase>
{};

TEST_P(ActivationTable, AnActivationReadsAgainOnlyOnAReturnFromAnotherScreen)
{
    EXPECT_EQ(StepFor(GetParam().marks), GetParam().step);
}

// Marks: activated, message, range dialog, search dialog, left the screen, enabled.
INSTANTIATE_TEST_SUITE_P(
    Activations, ActivationTable,
    testing::Values(
        ActivationCase{"First", {false, false, false, false, false, true}, FirstShowing},
        ActivationCase{"FirstEvenWithMarks", {false, true, true, true, true, true}, FirstShowing},
        ActivationCase{"Return", {true, false, false, false, true, true}, ReadAgain},
        ActivationCase{"ErrorScreenWentAway", {true, false, false, false, false, true}, Stay},
        ActivationCase{"DisabledUnderADialog", {true, false, false, false, true, false}, Stay},
        ActivationCase{"MessageFirst", {true, true, true, true, true, true}, TakeBackMessage},
        ActivationCase{
            "RangeBeforeSearch", {true, false, true, true, true, true}, TakeBackRangeDialog},
        ActivationCase{"SearchLast", {true, false, false, true, true, true}, TakeBackSearchDialog}),
    [](const testing::TestParamInfo<ActivationCase> &info) { return info.param.name; });

// Review is left when it is hidden or another screen comes in front: a message (a notice of
// where a printout went too), its own dialogs and the error screens give it back as it was.
TEST(ReviewActivation, OnlyAnotherScreenOrHidingLeavesTheScreen)
{
    const std::pair<Front, bool> cases[] = {
        {Front::Nothing, true},  {Front::ErrorScreen, false}, {Front::OwnDialog, false},
        {Front::Message, false}, {Front::OtherScreen, true},
    };
    for (const auto &[front, leaves] : cases)
        EXPECT_EQ(LeavesScreen(front), leaves) << int(front);
}

} // namespace
