/*
 * Tests for ControlCommandSteps. AnswerTo maps the question on screen, given as a QCQuestion code,
 * and the Yes or No button pressed to the next step. DeleteCancelCommand decides from its caption
 * whether the shared Delete/Cancel button cancels an action or deletes. The caption is compared
 * against the language's cancel and delete texts.
 */
#include "qc/ControlCommandSteps.h"

#include "qc/QCQuestions.h"

#include <gtest/gtest.h>

namespace {

using namespace ControlCommandSteps;

// bYes and bNo tell which button answered; both false means neither did, as for notices.
struct AnswerCase
{
    const char *name;
    qint32 nQuestion;
    bool bYes;
    bool bNo;
    Answer expected;
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class AnswerTest : public ::testing::TestWithParam<AnswerCase>
{};

TEST_P(AnswerTest, EachAnswerLeadsToItsStep)
{
    const AnswerCase &c = GetParam();
    EXPECT_EQ(AnswerTo(c.nQuestion, c.bYes, c.bNo), c.expected);
}

// Short names keep each row of the answer table on one line.
constexpr bool Y = true;
constexpr bool N = false;

// Notices offer no choice and lead to nothing. FourLevels restores whatever is pressed. For
// LevelQCFlag, only No acts. A closed question (None) or an unknown code such as 13 leads to
// nothing, even with Yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerTest,
    ::testing::Values(
        AnswerCase{"CloseYesSaves", QCQuestion::CloseWithEdits, Y, N, Answer::ValidateThenSave},
        AnswerCase{"CloseNoDropsTheEditAndLeaves", QCQuestion::CloseWithEdits, N, Y,
                   Answer::CancelThenClose},
        AnswerCase{"FourLevelsBackToBrowsing", QCQuestion::FourLevels, N, N,
                   Answer::RestoreAndResetPanels},
        AnswerCase{"DeleteYesRemovesLotOrTest", QCQuestion::DeleteAll, Y, N,
                   Answer::DeleteLotOrTest},
        AnswerCase{"DeleteNoAsksForTheLevel", QCQuestion::DeleteAll, N, Y, Answer::AskDeleteLevel},
        AnswerCase{"DeleteLevelYes", QCQuestion::DeleteLevel, Y, N, Answer::DeleteLevel},
        AnswerCase{"DeleteLevelNoKeepsIt", QCQuestion::DeleteLevel, N, Y, Answer::Nothing},
        AnswerCase{"NewLotYesSavesANewLot", QCQuestion::NewLot, Y, N, Answer::NewLotThenSave},
        AnswerCase{"NewLotNoRestores", QCQuestion::NewLot, N, Y, Answer::RestoreEdit},
        AnswerCase{"RuleChangeYesStores", QCQuestion::RuleChange, Y, N, Answer::StoreRuleChange},
        AnswerCase{"RuleChangeNoRestores", QCQuestion::RuleChange, N, Y, Answer::RestoreRule},
        AnswerCase{"LevelQCFlagNoPutsTheBoxBack", QCQuestion::LevelQCFlag, N, Y,
                   Answer::RestoreLevelQCFlag},
        AnswerCase{"LevelQCFlagYesKeepsTheClick", QCQuestion::LevelQCFlag, Y, N, Answer::Nothing},
        AnswerCase{"LevelQCFlagOtherAnswerKeepsTheClick", QCQuestion::LevelQCFlag, N, N,
                   Answer::Nothing},
        AnswerCase{"SavedNotice", QCQuestion::Saved, N, N, Answer::Nothing},
        AnswerCase{"Warning", QCQuestion::Warning, N, N, Answer::Nothing},
        AnswerCase{"EmptyDatabaseNotice", QCQuestion::EmptyDatabase, N, N, Answer::Nothing},
        AnswerCase{"NoQuestionUp", QCQuestion::None, Y, N, Answer::Nothing},
        AnswerCase{"UnknownCode", 13, Y, N, Answer::Nothing}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

// The caption on the button is checked against the language's cancel-edit, cancel-add and delete
// texts.
struct CaptionCase
{
    const char *name;
    const char *caption;
    const char *cancelEdit;
    const char *cancelAdd;
    const char *deleteText;
    Command expected;
};

void PrintTo(const CaptionCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteCancelTest : public ::testing::TestWithParam<CaptionCase>
{};

TEST_P(DeleteCancelTest, TheCaptionDecidesWhatTheButtonDoes)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(DeleteCancelCommand(QString::fromUtf8(c.caption), QString::fromUtf8(c.cancelEdit),
                                  QString::fromUtf8(c.cancelAdd), QString::fromUtf8(c.deleteText)),
              c.expected);
}

// Matching is exact and case-sensitive, and the cancel texts are tried before the delete text. So
// when all three read alike, CancelAction wins. A caption matching none, including an empty one,
// gives Nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteCancelTest,
    ::testing::Values(
        CaptionCase{"CancelOfAnEdit", "Cancel Edit", "Cancel Edit", "Cancel Add", "Delete",
                    Command::CancelAction},
        CaptionCase{"CancelOfAnAdd", "Cancel Add", "Cancel Edit", "Cancel Add", "Delete",
                    Command::CancelAction},
        CaptionCase{"Delete", "Delete", "Cancel Edit", "Cancel Add", "Delete", Command::Delete},
        // A language whose Cancel and Delete read alike still cancels an action under way.
        CaptionCase{"CancelBeforeDelete", "Abbruch", "Abbruch", "Abbruch", "Abbruch",
                    Command::CancelAction},
        CaptionCase{"CaseCounts", "delete", "Cancel Edit", "Cancel Add", "Delete",
                    Command::Nothing},
        CaptionCase{"OtherCaption", "", "Cancel Edit", "Cancel Add", "Delete", Command::Nothing}),
    [](const ::testing::TestParamInfo<CaptionCase> &info) { return info.param.name; });

} // namespace
