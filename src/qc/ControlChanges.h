#pragma once

// What an action of the control entry screen changed so far: entering a box, a picker or a
// set-up marks it, and the save writes what is marked.
struct ControlChanges
{
    bool identChanged = false;
    bool lotChanged = false;
    bool testChanged = false;
    bool levelDataChanged = false;
    bool controlAdded = false;
    bool testAdded = false;
    bool levelAdded = false;
};
