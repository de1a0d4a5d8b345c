#pragma once

#include "worklist/DupSampleCupRec.h"

#include <QList>
#include <QtGlobal>

// What the worklist entry screen does about the entries already on a cup: when the cup box's
// leave check looks, when a save looks, and where the choice made in the list leads.
// The screen reads its boxes and flags, asks here, and shows the answer.
namespace DupCupSteps {

// The two moments the list opens.
enum class Scenario {
    None = -1,
    // The cup box of a new entry was left.
    CupLeft = 0,
    // A new patient is being saved.
    PatientSaved = 1,
};

// Leaving the cup box looks for entries on the cup only for a new entry with a cup: an entry
// shown (browsed, found, chosen in this very list) keeps its cup, and looking again would reopen
// the list over the entry being shown.
bool CupLeaveLooks(qint16 nCup, bool bRecordDisplayed);

// A save looks at the freshly read worklist only for a new patient while the cup check `nCheck`
// is 0. A listing (the rows it found) or an "add beside them" (-1) stands until a cup box is left
// again: for the entry being made and for the new entries after it.
bool SaveLooks(qint32 lKind, qint16 nCheck);

// Where OK in the list leads, from the row chosen (its key 0 is the row of the entry being made).
enum class Outcome {
    // The list was left without a row chosen, or it was open for neither moment.
    Nothing,
    // Cup box left, the new entry chosen: it stays as typed and entry goes on.
    KeepNew,
    // Cup box left, an existing entry chosen: it is shown in the new entry's place, in its own
    // kind's panel.
    ShowChosen,
    // Patient saved, an existing entry chosen: the typed data edits that entry.
    EditChosen,
    // Patient saved, the new entry chosen: it is added beside the entries on the cup.
    AddBeside,
};
Outcome OnOK(Scenario scenario, bool bRowChosen, qint32 lChosenKey);

// What the screen keeps of the last look at a cup, which the decisions above read.
struct Look
{
    // The entries found on the cup, as the list shows them.
    QList<DupSampleCupRec> rows;
    // The moment the list was opened for.
    Scenario scenario = Scenario::None;
    // 0: the cup of the entry being made is looked at when it is saved; otherwise what the last
    // look left (the rows listed, or -1 once the choice in the list was carried out).
    qint16 check = 0;
};

} // namespace DupCupSteps
