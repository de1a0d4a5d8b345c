#pragma once

#include <QtGlobal>

class Control;
class Form;

// F1 asks for help on what has the focus, on every form. The program says how help is shown:
// it is handed the form and the topic of the control with the focus (its HelpContextID, else
// that of the frame or panel holding it), or 0 when none has one, for the screen's own topic.
using HelpKeyHandler = void (*)(Form &form, qint32 lHelpContextID);
void SetHelpKeyHandler(HelpKeyHandler handler);

namespace HelpKey {
// The topic of `focused` as F1 finds it; 0 for none (or no control).
qint32 TopicOf(const Control *focused);
// Runs the handler for F1 on `form`; false when no handler is set.
bool Pressed(Form &form, const Control *focused);
} // namespace HelpKey
