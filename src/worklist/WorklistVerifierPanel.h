#pragma once

#include "worklist/EntryBoxes.h"

#include <QString>

class CheckBox;
class TextBox;
class VerWLCollab;

// The verifier panel of the worklist entry screen: what its boxes show of an entry and write into
// it. The range boxes hold numbers in the number format shown; the screen converts them.
class WorklistVerifierPanel
{
public:
    struct Boxes
    {
        CupAndDilutionBoxes cup;
        TextBox &accession;
        TextBox &lot;
        TextBox &level;
        TextBox &lowRange;
        TextBox &highRange;
    };
    explicit WorklistVerifierPanel(const Boxes &boxes) : m_boxes(boxes) {}

    // Shows the current entry, its range ends as shown.
    void Show(VerWLCollab &objVerifier, const QString &sLowRange, const QString &sHighRange);
    // Writes the boxes into the current entry, the range ends as read from their boxes, and
    // updates it.
    void Write(VerWLCollab &objVerifier, double dLowRange, double dHighRange) const;
    // The dilution open and back at 1, for a new entry.
    void OpenForNewEntry();
    // Empties the boxes after the cup and the dilution.
    void ClearFields();

private:
    Boxes m_boxes;
};
