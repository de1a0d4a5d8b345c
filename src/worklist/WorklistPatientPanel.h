#pragma once

#include "worklist/EntryBoxes.h"

#include <QDate>
#include <QString>

class CheckBox;
class PatWLCollab;
class TextBox;

// The patient panel of the worklist entry screen: what its boxes show of an entry, what they
// write into it, and which of them are open. Dates reach it in the form the screen writes them;
// the screen converts them.
class WorklistPatientPanel
{
public:
    struct Boxes
    {
        CupAndDilutionBoxes cup;
        TextBox &accession;
        TextBox &last;
        TextBox &first;
        TextBox &identifier;
        TextBox &sex;
        TextBox &birth;
        TextBox &physician;
        TextBox &comments;
        CheckBox &skipName;
        CheckBox &skipDemographics;
    };
    explicit WorklistPatientPanel(const Boxes &boxes) : m_boxes(boxes) {}

    // Shows the current entry, sBirth its birth date as shown. A started entry keeps its cup and
    // dilution locked and opens on its accession box; one linked to a sample keeps every box shut.
    void Show(PatWLCollab &objPatient, const QString &sBirth);
    // Writes the boxes into the current entry, dtBirth the birth date read from its box, and
    // updates it. The dilution typed is written only while the entry has not started.
    void Write(PatWLCollab &objPatient, const QDate &dtBirth) const;
    // Opens the boxes that the Skip options leave open, or shuts them all.
    void Enable(bool bEnable);
    // The cup box and the dilution open, the dilution back at 1, for a new entry.
    void OpenForNewEntry();
    // Empties the boxes after the cup and the dilution.
    void ClearDemographics();

private:
    Boxes m_boxes;
};
