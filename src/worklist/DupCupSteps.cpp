#include "worklist/DupCupSteps.h"

#include "components/WorklistData.h"

namespace DupCupSteps {

bool CupLeaveCheckRuns(bool bSwitchingKind)
{
    return !bSwitchingKind;
}

bool CupLeaveLooks(qint16 nCup, bool bRecordDisplayed)
{
    return nCup != 0 && !bRecordDisplayed;
}

bool CupAlreadyListed(qint16 nCheck, qint16 nCheckedCup, qint16 nCup)
{
    return nCheck != 0 && nCheckedCup == nCup;
}

bool SaveLooks(qint32 lKind, bool bCupAlreadyListed)
{
    return lKind == WorklistKind::Patient && !bCupAlreadyListed;
}

Outcome OnOK(Scenario scenario, bool bRowChosen, qint32 lChosenKey)
{
    if (!bRowChosen)
        return Outcome::Nothing;
    switch (scenario) {
    case Scenario::CupLeft:
        return lChosenKey == 0 ? Outcome::KeepNew : Outcome::ShowChosen;
    case Scenario::PatientSaved:
        return lChosenKey == 0 ? Outcome::AddBeside : Outcome::EditChosen;
    default:
        return Outcome::Nothing;
    }
}

} // namespace DupCupSteps
