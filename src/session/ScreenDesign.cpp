/*
 * Sets the caption of whichever captioned control kind it is given, trying each kind with
 * qobject_cast in turn; ApplyCaptions uses it for every row of its table.
 */
#include "session/ScreenDesign.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

void SetControlCaption(ControlBase &control, const QString &sCaption)
{
    // The first cast that succeeds wins; a control of any other kind is left as it is, without an
    // error.
    if (auto *label = qobject_cast<Label *>(&control))
        label->setCaption(sCaption);
    else if (auto *frame = qobject_cast<Frame *>(&control))
        frame->setCaption(sCaption);
    else if (auto *check = qobject_cast<CheckBox *>(&control))
        check->setCaption(sCaption);
    else if (auto *button = qobject_cast<SSCommand *>(&control))
        button->setCaption(sCaption);
    else if (auto *panel = qobject_cast<SSPanel *>(&control))
        panel->setCaption(sCaption);
    else if (auto *option = qobject_cast<OptionButton *>(&control))
        option->setCaption(sCaption);
}
