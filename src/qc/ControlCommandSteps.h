#pragma once

#include <QString>
#include <QtGlobal>

// What the control entry screen's Delete/Cancel button and the answers to its questions lead to.
// The form reads its controls, asks here, and carries the step out.
namespace ControlCommandSteps {

// What the Delete/Cancel button does, by the caption it shows.
enum class Command { CancelAction, Delete, Nothing };

Command DeleteCancelCommand(const QString &sCaption, const QString &sCancelEditText,
                            const QString &sCancelAddText, const QString &sDeleteText);

// What an answer leads to; the forms come back after it unless it asks a new question.
enum class Answer {
    Nothing,
    // Close with edits pending, Yes: the edit is saved when it passes the field rules.
    ValidateThenSave,
    // Close with edits pending, No: the edit is dropped as Cancel drops it, then the screen is
    // left.
    CancelThenClose,
    // The four-level notice: the screen goes back to browse mode.
    RestoreAndResetPanels,
    DeleteLotOrTest,
    AskDeleteLevel,
    DeleteLevel,
    // A changed lot number, Yes: the edit is stored as a new lot.
    NewLotThenSave,
    RestoreEdit,
    StoreRuleChange,
    RestoreRule,
    RestoreLevelQCFlag,
};

// nQuestion a QCQuestion code; bYes and bNo whether the box was answered Yes or No (a box that
// closes by itself answers with its default).
Answer AnswerTo(qint32 nQuestion, bool bYes, bool bNo);

} // namespace ControlCommandSteps
