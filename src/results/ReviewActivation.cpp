/*
 * Checks an activation's marks in a fixed order, so the first mark set wins; LeavesScreen counts
 * only hiding and another screen as leaving.
 */
#include "results/ReviewActivation.h"

namespace ReviewActivation {

Step StepFor(const Marks &marks)
{
    if (!marks.activated)
        return FirstShowing;
    if (marks.fromMessage)
        return TakeBackMessage;
    if (marks.fromRangeDialog)
        return TakeBackRangeDialog;
    if (marks.fromSearchDialog)
        return TakeBackSearchDialog;
    return marks.leftScreen && marks.enabled ? ReadAgain : Stay;
}

bool LeavesScreen(Front front)
{
    return front == Front::Nothing || front == Front::OtherScreen;
}

} // namespace ReviewActivation
