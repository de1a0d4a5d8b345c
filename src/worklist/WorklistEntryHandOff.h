#pragma once

#include <QtGlobal>

class AdjData;
class AdjWLCollab;
class CtlData;
class CtlWLCollab;
class LISTests;
class PatWLCollab;
class VerWLCollab;
class WorklistCollab;

// The record objects the worklist entry screen holds while it is loaded; the worklist display
// works on the very same ones.
struct WorklistEntryRecords
{
    PatWLCollab &patients;
    CtlWLCollab &controls;
    AdjWLCollab &adjustors;
    VerWLCollab &verifiers;
    // The definitions a worklist file's control and adjustor entries are found in.
    AdjData &adjustorDefinitions;
    CtlData &controlDefinitions;
    // The orders the LIS host holds for an accession.
    LISTests &lisOrders;
};

// What the worklist display asks of the worklist entry screen: the record objects they share,
// and going back to it with an entry to edit, for a new entry or after the display.
class WorklistEntryHandOff
{
public:
    // The record object of a kind (1 to 4); error 5 for another kind, 91 before the entry
    // screen has loaded.
    virtual WorklistCollab &KindCollab(qint32 lKind) const = 0;
    // Error 91 before the entry screen has loaded.
    virtual WorklistEntryRecords Records() const = 0;

    // The entry screen shows the entry of the kind that the display made current, for editing.
    virtual void ShowForEdit(qint32 lKind) = 0;
    // The entry screen shows its panel empty for a new entry.
    virtual void ShowForNewEntry() = 0;
    // The entry screen shows again, the worklist read afresh.
    virtual void ShowAfterDisplay() = 0;

protected:
    ~WorklistEntryHandOff() = default;
};
