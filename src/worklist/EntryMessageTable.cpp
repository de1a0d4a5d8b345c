/*
 * Holds the fixed table of the entry screen's messages, one row per message state, and turns a
 * state and the operator's answer into the screen's next step. EntryMessageOf finds a state's row,
 * and AnswerStepOf uses it to tell a state with a message from one without. The local constants
 * are the button, icon and answer codes that the table rows and AnswerStepOf use.
 */
#include "worklist/EntryMessageTable.h"

#include <array>

namespace {

constexpr qint32 Ok = 0;
constexpr qint32 YesNo = 4;
constexpr qint32 Question = 1;
constexpr qint32 Exclamation = 2;
constexpr qint32 AnswerOk = 1;
constexpr qint32 AnswerYes = 6;
constexpr qint32 AnswerNo = 7;
// Delete found the entry shown gone: the duplicate-cup list's text for a gone entry does not fit.
constexpr qint32 EntryGoneText = 5962;

// States 0 to 18 appear once each; the lookup returns the first match, so a repeated state would
// hide any later row.
constexpr std::array<EntryMessage, 19> Messages = {{
    {0, 350, 357, Ok, Exclamation, AnswerOk},
    {1, 348, 357, Ok, Exclamation, AnswerOk},
    {2, 349, 357, Ok, Exclamation, AnswerOk},
    {3, 351, 357, Ok, Exclamation, AnswerOk},
    {EntryMessageState::DeleteQuestion, 76, 178, YesNo, Question, AnswerNo},
    {EntryMessageState::DeleteRefused, 546, 106, Ok, Exclamation, AnswerOk},
    {EntryMessageState::EditRefused, 547, 107, Ok, Exclamation, AnswerOk},
    {EntryMessageState::FieldsRefused, 0, 596, Ok, Exclamation, AnswerOk},
    {EntryMessageState::DupEntryGone, 554, 596, Ok, Exclamation, AnswerOk},
    {EntryMessageState::LISOrdersUnreadable, 310, 596, Ok, Exclamation, AnswerOk},
    {EntryMessageState::FoundEntryGone, 1148, 596, Ok, Exclamation, AnswerOk},
    {EntryMessageState::NoHostOrder, 1191, 1193, YesNo, Exclamation, AnswerNo},
    {EntryMessageState::LISPaused, 1261, 1193, Ok, Exclamation, AnswerOk},
    {EntryMessageState::QueryOutstanding, 1262, 1193, Ok, Exclamation, AnswerOk},
    // A search that matched nothing while the kind has entries.
    {14, 2490, 357, Ok, Exclamation, AnswerOk},
    {15, 2492, 357, Ok, Exclamation, AnswerOk},
    {16, 2491, 357, Ok, Exclamation, AnswerOk},
    {17, 2493, 357, Ok, Exclamation, AnswerOk},
    {EntryMessageState::EntryGone, EntryGoneText, 178, Ok, Exclamation, AnswerOk},
}};

} // namespace

// Linear scan over the 19 rows; -1, or any other state missing from the table, yields nullptr.
const EntryMessage *EntryMessageOf(qint32 lState)
{
    for (const EntryMessage &message : Messages)
        if (message.lState == lState)
            return &message;
    return nullptr;
}

EntryAnswerStep AnswerStepOf(qint32 lState, qint32 lResponse)
{
    // Only Yes deletes; No, or the default No given on time-out, falls through to the cup box.
    if (lState == EntryMessageState::DeleteQuestion && lResponse == AnswerYes)
        return EntryAnswerStep::Delete;
    // Any answer except No keeps the entry, and the time-out's default No empties the panel for a
    // new entry.
    if (lState == EntryMessageState::NoHostOrder)
        return lResponse == AnswerNo ? EntryAnswerStep::NewEntry : EntryAnswerStep::KeepEntry;
    if (lState == EntryMessageState::LISPaused || lState == EntryMessageState::QueryOutstanding)
        return EntryAnswerStep::GoOnPastAccession;
    // After any other message the keyboard goes back to the cup box.
    return EntryMessageOf(lState) ? EntryAnswerStep::CupBox : EntryAnswerStep::Nothing;
}
