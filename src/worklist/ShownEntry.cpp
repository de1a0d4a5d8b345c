/*
 * Small decisions about which entry the worklist entry screen shows after a kind button, on
 * Previous and Next, and when the entry shown is looked up again.
 */
#include "worklist/ShownEntry.h"

namespace ShownEntry {

KindChoice OnKindChoice(bool bFromDisplay)
{
    // From the display: no re-read, and the current entry is shown; otherwise the worklist is
    // re-read and nothing is shown.
    return {!bFromDisplay, bFromDisplay};
}

bool ShowsCurrent(bool bWanted, bool bNoRecords)
{
    return bWanted && !bNoRecords;
}

Move BrowseStep(bool bRecordDisplayed, bool bForward)
{
    if (!bRecordDisplayed)
        return Move::First;
    return bForward ? Move::Next : Move::Previous;
}

Move BrowseStop(bool bForward, bool bBof, bool bEof)
{
    // Previous stopping at the start settles on First; Next stopping at the end settles on Last.
    if (!bForward && bBof)
        return Move::First;
    if (bForward && bEof)
        return Move::Last;
    return Move::None;
}

Relocated AfterRelocate(qint32 lShownKey, bool bFound)
{
    // Key 0 stands for no entry shown, so bFound is not consulted.
    if (lShownKey == 0)
        return Relocated::NothingShown;
    return bFound ? Relocated::Found : Relocated::Gone;
}

} // namespace ShownEntry
