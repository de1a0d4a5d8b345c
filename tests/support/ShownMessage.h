#pragma once

#include <QString>
#include <QtGlobal>

class frmMessage;

// The message box on view now (the last one shown), its text, and the operator's answer to it.
frmMessage *ShownMessage();
QString ShownMessageText();
// Presses the box's button for the answer; a failure of the test when there is none.
void AnswerShownMessage(qint32 nAnswer);
