/*
 * Calls the ShownEntry decision functions directly with flags for the display, the direction and
 * the record ends, and checks the moves and outcomes they return for the screen to carry out.
 */
#include "worklist/ShownEntry.h"

#include <gtest/gtest.h>

// Which entry the screen shows, decided without the screen.

namespace {

using namespace ShownEntry;

TEST(ShownEntry, AKindButtonShowsTheDisplaysEntryOrAFreshEmptyPanel)
{
    // A kind chosen by the display shows its current entry without re-reading; one chosen by the
    // operator re-reads and shows nothing yet.
    const KindChoice fromDisplay = OnKindChoice(true);
    EXPECT_FALSE(fromDisplay.bReread);
    EXPECT_TRUE(fromDisplay.bShowCurrent);
    const KindChoice byOperator = OnKindChoice(false);
    EXPECT_TRUE(byOperator.bReread);
    EXPECT_FALSE(byOperator.bShowCurrent);

    // ShowsCurrent is true only with its first flag set and its second clear.
    EXPECT_TRUE(ShowsCurrent(true, false));
    EXPECT_FALSE(ShowsCurrent(true, true)); // the kind has no entries left
    EXPECT_FALSE(ShowsCurrent(false, false));
    EXPECT_FALSE(ShowsCurrent(false, true));
}

struct BrowseCase
{
    const char *name;
    bool bDisplayed;
    bool bForward;
    Move step;
    bool bBof, bEof; // after the step
    Move stop;
};

TEST(ShownEntry, PreviousAndNextStartAtTheFirstAndNeverPassTheEnds)
{
    const BrowseCase cases[] = {
        {"nothing shown, Next", false, true, Move::First, false, false, Move::None},
        {"nothing shown, Previous", false, false, Move::First, false, false, Move::None},
        {"middle, Next", true, true, Move::Next, false, false, Move::None},
        {"middle, Previous", true, false, Move::Previous, false, false, Move::None},
        {"last, Next", true, true, Move::Next, false, true, Move::Last},
        {"first, Previous", true, false, Move::Previous, true, false, Move::First},
        // Only the end the step went towards is mended.
        {"Next past the start", true, true, Move::Next, true, false, Move::None},
        {"Previous past the end", true, false, Move::Previous, false, true, Move::None},
    };
    for (const BrowseCase &c : cases) {
        SCOPED_TRACE(c.name);
        // With nothing displayed the step is First in both directions; BrowseStop returns an end
        // to step back to only when the step crossed the end it was heading for, e.g. Next
        // reaching EOF gives Last.
        EXPECT_EQ(BrowseStep(c.bDisplayed, c.bForward), c.step);
        EXPECT_EQ(BrowseStop(c.bForward, c.bBof, c.bEof), c.stop);
    }
}

TEST(ShownEntry, AnEntryShownThatHasGoneEmptiesThePanel)
{
    // A first argument of 0 means nothing is shown whatever the second says; otherwise the second
    // tells Found from Gone.
    EXPECT_EQ(AfterRelocate(0, false), Relocated::NothingShown);
    EXPECT_EQ(AfterRelocate(0, true), Relocated::NothingShown);
    EXPECT_EQ(AfterRelocate(41, true), Relocated::Found);
    EXPECT_EQ(AfterRelocate(41, false), Relocated::Gone);
}

} // namespace
