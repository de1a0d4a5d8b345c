/*
 * Finds the visible message box among the open forms, reads its title and presses its buttons.
 */
#include "support/ShownMessage.h"

#include "dialogs/frmMessage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

frmMessage *ShownMessage()
{
    frmMessage *found = nullptr;
    for (Form *form : Forms()) {
        // The loop goes on past a match, so the last visible box in Forms() order wins.
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            found = box;
    }
    return found;
}

QString ShownMessageText()
{
    const frmMessage *box = ShownMessage();
    return box ? box->lblTitle.Caption() : QString();
}

void AnswerShownMessage(qint32 nAnswer)
{
    frmMessage *box = ShownMessage();
    ASSERT_NE(box, nullptr) << "no message box on view";
    // Only visible buttons count, matched by their Tag against the answer.
    for (SSCommand &button : box->SScmdAction) {
        if (button.Visible() && button.Tag().toInt() == nAnswer) {
            button.setValue(true);
            // Handles events, posted ones included, so the button's handler and whatever it posts
            // have run before the return.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return;
        }
    }
    FAIL() << "the message box has no button for answer " << nAnswer;
}
