/*
 * Rules for what a worklist entry still allows once the instrument has started it, judged from its
 * sample status.
 */
#include "worklist/StartedEntry.h"

#include "components/WorklistData.h"

namespace StartedEntry {

bool Started(qint32 lStatus)
{
    // Status 0 and any negative status count as not started.
    return lStatus > 0;
}

PatientPanel PatientPanelOf(qint32 lStatus)
{
    return {!Started(lStatus), Started(lStatus)};
}

bool EditAllowed(qint32 lKind, qint32 lStatus)
{
    // A patient with a negative status is refused, as is one above LastEditableStatus.
    return lKind != WorklistKind::Patient || (lStatus >= 0 && lStatus <= LastEditableStatus);
}

DeleteNow DeleteNowOf(qint32 lKind, bool bFound, qint32 lStatus)
{
    if (!bFound)
        return DeleteNow::Gone;
    // A patient goes only at status exactly 0, which is stricter than the edit rule; other kinds
    // go if found.
    return lKind != WorklistKind::Patient || lStatus == 0 ? DeleteNow::Allowed : DeleteNow::Started;
}

bool EditKeepsCupAndDilution(qint32 lStatus, qint32 nBoxCup, qint32 nStoredCup, qint32 nBoxDilution,
                             qint32 nStoredDilution)
{
    // Started entries must keep both values unchanged; an unstarted entry may change either.
    return !Started(lStatus) || (nBoxCup == nStoredCup && nBoxDilution == nStoredDilution);
}

bool DilutionWritten(qint32 lStatus)
{
    return lStatus == 0;
}

} // namespace StartedEntry
