/*
 * Holds stateless decisions for the duplicate-cup list, each computed only from the values the
 * screen passes in.
 */
#include "worklist/DupCupSteps.h"

#include "components/WorklistData.h"

namespace DupCupSteps {

bool CupLeaveLooks(qint16 nCup, bool bRecordDisplayed)
{
    return nCup != 0 && !bRecordDisplayed;
}

bool SaveLooks(qint32 lKind, qint16 nCheck)
{
    return lKind == WorklistKind::Patient && nCheck == 0;
}

Outcome OnOK(Scenario scenario, bool bRowChosen, qint32 lChosenKey)
{
    // With no row chosen, the scenario is never consulted.
    if (!bRowChosen)
        return Outcome::Nothing;
    switch (scenario) {
    case Scenario::CupLeft:
        return lChosenKey == 0 ? Outcome::KeepNew : Outcome::ShowChosen;
    case Scenario::PatientSaved:
        return lChosenKey == 0 ? Outcome::AddBeside : Outcome::EditChosen;
    // Scenario::None, and any other value, leads to Nothing.
    default:
        return Outcome::Nothing;
    }
}

} // namespace DupCupSteps
