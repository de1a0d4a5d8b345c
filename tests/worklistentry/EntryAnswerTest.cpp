#include "dialogs/frmMessage.h"
#include "worklist/EntryMessageTable.h"

#include <gtest/gtest.h>

// Where the operator's answer to a message of the entry screen leads, decided without the
// screen.

namespace {

namespace State = EntryMessageState;

struct AnswerCase
{
    qint32 lState;
    qint32 lResponse;
    EntryAnswerStep step;
};

const AnswerCase AnswerCases[] = {
    {State::DeleteQuestion, MsgAnswer::Yes, EntryAnswerStep::Delete},
    {State::DeleteQuestion, MsgAnswer::No, EntryAnswerStep::CupBox},
    {State::NoHostOrder, MsgAnswer::No, EntryAnswerStep::NewEntry},
    {State::NoHostOrder, MsgAnswer::Yes, EntryAnswerStep::KeepEntry},
    {State::LISPaused, MsgAnswer::OK, EntryAnswerStep::GoOnPastAccession},
    {State::QueryOutstanding, MsgAnswer::OK, EntryAnswerStep::GoOnPastAccession},
    {0, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::DeleteRefused, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::EditRefused, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::FieldsRefused, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::DupEntryGone, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::FoundEntryGone, MsgAnswer::OK, EntryAnswerStep::CupBox},
    // A search that matched nothing, a delete that found the entry gone, and no message at all.
    {14, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {17, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::EntryGone, MsgAnswer::OK, EntryAnswerStep::CupBox},
    {State::None, MsgAnswer::OK, EntryAnswerStep::Nothing},
};

TEST(EntryAnswer, EachAnswerLeadsToItsStep)
{
    for (const AnswerCase &c : AnswerCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.lState << " answer " << c.lResponse);
        EXPECT_EQ(AnswerStepOf(c.lState, c.lResponse), c.step);
    }
}

} // namespace
