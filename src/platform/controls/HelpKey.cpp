/*
 * Keeps one global F1 handler and finds a focused control's help topic by climbing its containers.
 */
#include "platform/controls/HelpKey.h"

#include "platform/controls/Control.h"
#include "platform/controls/ControlContainer.h"

namespace {

HelpKeyHandler g_handler = nullptr;

} // namespace

void SetHelpKeyHandler(HelpKeyHandler handler)
{
    g_handler = handler;
}

qint32 HelpKey::TopicOf(const Control *focused)
{
    // The walk stops at the first nonzero HelpContextID, or at a container that is no control,
    // giving 0.
    for (const Control *control = focused; control;
         control = dynamic_cast<const Control *>(&control->Container())) {
        if (control->HelpContextID() != 0)
            return control->HelpContextID();
    }
    return 0;
}

bool HelpKey::Pressed(Form &form, const Control *focused)
{
    if (!g_handler)
        return false;
    g_handler(form, TopicOf(focused));
    return true;
}
