#include "qc/ControlSavePlan.h"

#include "qc/QCQuestions.h"

ControlSavePlan PlanSave(const ControlChanges &changes, const QString &sStoredLot,
                         const QString &sEnteredLot)
{
    ControlSavePlan plan;
    // The lot number of a stored lot is never overwritten: a new number makes a new lot.
    if (changes.lotChanged && !sStoredLot.isEmpty() && sStoredLot != sEnteredLot) {
        plan.askNewLot = true;
        return plan;
    }
    plan.writeLot = changes.identChanged || changes.controlAdded;
    plan.writeLink = changes.testChanged || changes.testAdded;
    plan.writeLevel = changes.levelDataChanged || changes.levelAdded;
    plan.reloadLotTests = !changes.controlAdded && changes.testAdded;
    plan.reloadNames = plan.writeLot;
    plan.noticeText = plan.Writes() ? QCTexts::Saved : QCTexts::NothingSaved;
    return plan;
}
