/*
 * Hands out the Qt widget, window or action that a control, form or menu holds privately, reaching
 * them as their friend.
 */
#include "platform/controls/ControlWidgets.h"

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/FormWindow.h"
#include "platform/controls/Menu.h"

QWidget *WidgetOf(const Control &control)
{
    return control.m_widget;
}

QWidget *WindowOf(const Form &form)
{
    return form.m_window;
}

QAction *ActionOf(const Menu &menu)
{
    return menu.m_action;
}
