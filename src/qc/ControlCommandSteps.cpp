/*
 * Turns the Delete/Cancel button's caption and the message box answers into the step the form runs
 * next, using only the values it is given.
 */
#include "qc/ControlCommandSteps.h"

#include "qc/QCQuestions.h"

namespace ControlCommandSteps {

Command DeleteCancelCommand(const QString &sCaption, const QString &sCancelEditText,
                            const QString &sCancelAddText, const QString &sDeleteText)
{
    // The command is read from the caption, so the three texts must differ. Both cancel captions
    // lead to the same command, and a caption matching none of them does nothing.
    if (sCaption == sCancelEditText || sCaption == sCancelAddText)
        return Command::CancelAction;
    if (sCaption == sDeleteText)
        return Command::Delete;
    return Command::Nothing;
}

Answer AnswerTo(qint32 nQuestion, bool bYes, bool bNo)
{
    switch (nQuestion) {
    // For these questions only bYes is checked, so any close that is not Yes, such as a timeout
    // with No as the default, takes the No branch.
    case QCQuestion::CloseWithEdits:
        return bYes ? Answer::ValidateThenSave : Answer::CancelThenClose;
    case QCQuestion::FourLevels:
        // The four-level notice has only OK, so every answer resets the panels.
        return Answer::RestoreAndResetPanels;
    case QCQuestion::DeleteAll:
        return bYes ? Answer::DeleteLotOrTest : Answer::AskDeleteLevel;
    case QCQuestion::DeleteLevel:
        return bYes ? Answer::DeleteLevel : Answer::Nothing;
    case QCQuestion::NewLot:
        return bYes ? Answer::NewLotThenSave : Answer::RestoreEdit;
    case QCQuestion::RuleChange:
        return bYes ? Answer::StoreRuleChange : Answer::RestoreRule;
    case QCQuestion::LevelQCFlag:
        // Only a No puts the box back; a box closed another way keeps the click's state.
        return bNo ? Answer::RestoreLevelQCFlag : Answer::Nothing;
    // Question codes not listed, such as EmptyDatabase, lead to Nothing.
    default:
        return Answer::Nothing;
    }
}

} // namespace ControlCommandSteps
