#pragma once

#include <QtGlobal>

// The messages of the worklist entry screen by message state: text, title, button set (0 OK,
// 4 Yes/No), icon (1 question, 2 exclamation) and the default answer given on the time-out.
struct EntryMessage
{
    qint32 lState;
    // 0: the caller words the message (a refused save lists its fields).
    qint32 lText;
    qint32 lTitle;
    qint32 nButtons;
    qint32 nIcon;
    qint32 nDefaultResponse;
};

namespace EntryMessageState {
inline constexpr qint32 None = -1;
inline constexpr qint32 DeleteQuestion = 4;
inline constexpr qint32 DeleteRefused = 5;
inline constexpr qint32 EditRefused = 6;
inline constexpr qint32 FieldsRefused = 7;
inline constexpr qint32 DupEntryGone = 8;
inline constexpr qint32 LISOrdersUnreadable = 9;
inline constexpr qint32 FoundEntryGone = 10;
inline constexpr qint32 NoHostOrder = 11;
inline constexpr qint32 LISPaused = 12;
inline constexpr qint32 QueryOutstanding = 13;
// The entry shown has left the worklist (a delete found it gone).
inline constexpr qint32 EntryGone = 18;
} // namespace EntryMessageState

// Every message closes itself after this long with its default answer.
inline constexpr qint32 EntryMessageTimeOut = 5000;

// The row of a state; nullptr for -1 and any number without a message.
const EntryMessage *EntryMessageOf(qint32 lState);

// What the operator's answer to a message leads to.
enum class EntryAnswerStep {
    // No message was up.
    Nothing,
    // Yes to the delete question: the entry goes, if it still may.
    Delete,
    // The host has no orders for the accession: No empties the panel for a new entry, Yes keeps
    // the entry as typed and goes on past the accession.
    NewEntry,
    KeepEntry,
    // The host cannot be asked now: entry goes on past the accession.
    GoOnPastAccession,
    // Back to the cup box (also No to the delete question).
    CupBox,
};
// lResponse: the answer's button (MsgAnswer).
EntryAnswerStep AnswerStepOf(qint32 lState, qint32 lResponse);
