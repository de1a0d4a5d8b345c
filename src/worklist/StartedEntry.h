#pragma once

#include <QtGlobal>

// What a worklist entry the instrument has started (sample status above 0) still allows on the
// entry screen. Only patient entries are held back by their status here; the worklist display
// refuses to hand over a started entry of the other kinds.
namespace StartedEntry {

// Patient entries are saved only up to this status.
inline constexpr qint32 LastEditableStatus = 19;

bool Started(qint32 lStatus);

// How a patient entry's panel opens: the cup box and the dilution tick only while it has not
// started; a started one opens on its accession box, which stays the box to work in.
struct PatientPanel
{
    bool bCupAndDilutionOpen;
    bool bAccessionFocused;
};
PatientPanel PatientPanelOf(qint32 lStatus);

// With the entry found again and its status read afresh: an edit of the other kinds is saved
// whatever their status, a patient's only from 0 up to LastEditableStatus.
bool EditAllowed(qint32 lKind, qint32 lStatus);
// What a delete of the entry shown can do, with its latest status read afresh: the entry goes,
// or the screen says why it stays, a patient the instrument has started (the other kinds go
// whatever their status) or an entry no longer on the worklist. The question is asked, and its
// Yes carried out, only when the entry may go: no question promises what cannot be done.
enum class DeleteNow { Allowed, Started, Gone };
DeleteNow DeleteNowOf(qint32 lKind, bool bFound, qint32 lStatus);

// A started patient's edit is refused when it would move its cup or change its dilution.
bool EditKeepsCupAndDilution(qint32 lStatus, qint32 nBoxCup, qint32 nStoredCup, qint32 nBoxDilution,
                             qint32 nStoredDilution);

// The dilution typed is written only while the patient has not started.
bool DilutionWritten(qint32 lStatus);

} // namespace StartedEntry
