#pragma once

#include <QString>
#include <QtGlobal>

// Where the focus of the worklist entry screen goes next. The screen tells which of its boxes
// are enabled, asks here, and moves the focus to the box named; a box the program has locked is
// never named, so no focus move lands on a control that cannot take it.
namespace EntryFocus {

enum class Box {
    None,
    // The cup box of the kind shown.
    CupBox,
    // The dilution box of the kind shown.
    DilutionBox,
    PatientAccession,
    PatientLast,
    PatientID,
    SaveButton,
    ControlName,
    ControlDilutionTick,
    AdjustorTest,
    AdjustorKitLot,
    VerifierAccession,
    VerifierDilutionTick,
};

// Entry starts at the cup: any kind's cup box, a patient's only while it is open (a started
// patient keeps the focus where showing it put it, in the accession box).
Box CupBox(qint32 lKind, bool bCupBoxEnabled);

// The dilution box after its tick was set: adjustors have none.
Box DilutionBox(qint32 lKind, bool bDilutionEnabled);

// The new entry was kept in the duplicate-cup list: entry goes on at the box after the cup.
Box AfterNewEntryKept(qint32 lKind);

// The search was cancelled: with a cup typed (blanks ignored, "0" is none), entry goes on past
// the cup; without one the focus stays where it is.
Box AfterCancelledSearch(qint32 lKind, const QString &sCupText);

// The host was asked or its answer is awaited: a patient's name, else the identifier, else Save,
// whichever is enabled first.
Box AfterHostQuery(qint32 lKind, bool bLastEnabled, bool bIDEnabled, bool bSaveEnabled);

} // namespace EntryFocus
