#pragma once

#include <QtGlobal>

// Which entry the worklist entry screen shows: after a kind button, on Previous and Next, and
// when the entry shown is looked up again.
namespace ShownEntry {

// A kind button pressed: the entry the worklist display made current is shown as it stands;
// otherwise the worklist is read afresh and the panel opens empty for a new entry.
struct KindChoice
{
    bool bReread;
    bool bShowCurrent;
};
KindChoice OnKindChoice(bool bFromDisplay);

// The current entry is shown only when one was wanted and the kind has entries at all.
bool ShowsCurrent(bool bWanted, bool bNoRecords);

enum class Move { None, First, Next, Previous, Last };

// Previous and Next: both start at the first entry when none is shown.
Move BrowseStep(bool bRecordDisplayed, bool bForward);
// After the step: never past the first or the last entry.
Move BrowseStop(bool bForward, bool bBof, bool bEof);

// The entry shown looked up again by its key: without one nothing is shown and nothing
// changes; when it has gone the panel is emptied for a new entry.
enum class Relocated { NothingShown, Found, Gone };
Relocated AfterRelocate(qint32 lShownKey, bool bFound);

} // namespace ShownEntry
