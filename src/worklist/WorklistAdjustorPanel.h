#pragma once

class AdjWLCollab;
class ComboBox;
class Label;
class TextBox;

// The adjustor panel of the worklist entry screen: its cup box, the three chained lists (test,
// kit lot, level) and the label of the adjustor lot. The screen fills the lists, each from the
// one before, through their drop-down handlers.
class WorklistAdjustorPanel
{
public:
    struct Boxes
    {
        TextBox &cupNum;
        ComboBox &test;
        ComboBox &kitLot;
        Label &adjustorLot;
        ComboBox &level;
    };
    explicit WorklistAdjustorPanel(const Boxes &boxes) : m_boxes(boxes) {}

    // Writes the cup and the adjustor of the level chosen into the current entry, and updates it.
    void Write(AdjWLCollab &objAdjustor) const;
    // Empties the lists and the adjustor lot.
    void ClearLists();

private:
    Boxes m_boxes;
};
