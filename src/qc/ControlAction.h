#pragma once

#include "qc/ControlChanges.h"

#include <QtGlobal>

// The action under way on the control entry screen, one object for what the cascade, the save
// plan and the commands decide on: which action runs, whether its boxes are open for editing,
// and what it changed.
struct ControlAction
{
    // 0 while browsing, else a ControlActionSteps::Action.
    qint32 editMode = 0;
    // The boxes are open: leaving the screen asks whether to save.
    bool editsPending = false;
    ControlChanges changes;

    // A save, a cancel or a delete ends what the action changed; its mode is ended apart.
    void EndChanges()
    {
        editsPending = false;
        changes = {};
    }
};
