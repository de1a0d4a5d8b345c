#pragma once

#include "qc/ControlChanges.h"

#include <QString>
#include <QtGlobal>

// What a save of the control entry screen writes, asks and reloads, decided from what the action
// changed. The form reads its flags and boxes, asks here, and carries the plan out.

struct ControlSavePlan
{
    // A changed lot number of a stored lot: the question whether the edit is a new lot comes
    // first, and nothing is written before its answer.
    bool askNewLot = false;
    // The writes, parent before child.
    bool writeLot = false;
    bool writeLink = false;
    bool writeLevel = false;
    // After the writes: the lot's tests (a test added to a stored lot), the control names (the
    // lot's identification was written).
    bool reloadLotTests = false;
    bool reloadNames = false;
    // The notice that ends the save.
    qint32 noticeText = 0;

    bool Writes() const { return writeLot || writeLink || writeLevel; }
};

// sStoredLot the lot number of the lot row the save writes ("" for a new lot); sEnteredLot the
// lot box's text.
ControlSavePlan PlanSave(const ControlChanges &changes, const QString &sStoredLot,
                         const QString &sEnteredLot);
