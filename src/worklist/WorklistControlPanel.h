#pragma once

#include "worklist/EntryBoxes.h"

class CheckBox;
class ComboBox;
class CtlWLCollab;
class TextBox;

// The control panel of the worklist entry screen: its cup and dilution boxes and the three chained
// lists (name, lot, level) from which an entry is built. The screen fills the lists, each from the
// one before, through their drop-down handlers.
class WorklistControlPanel
{
public:
    struct Boxes
    {
        CupAndDilutionBoxes cup;
        ComboBox &name;
        ComboBox &lot;
        ComboBox &level;
    };
    explicit WorklistControlPanel(const Boxes &boxes) : m_boxes(boxes) {}

    // Shows the current entry's cup and dilution; its lists are the screen's to fill.
    void ShowCupAndDilution(CtlWLCollab &objControl);
    // Writes the cup, the dilution and the level and lot chosen into the current entry, and
    // updates it.
    void Write(CtlWLCollab &objControl) const;
    // The dilution open and back at 1, for a new entry.
    void OpenForNewEntry();
    void ClearLists();

private:
    Boxes m_boxes;
};
