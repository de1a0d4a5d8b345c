#pragma once

#include "platform/controls/Form.h"

#include <QObject>
#include <QPointer>

// A screen keeps the dialog that is up in a member that receives its events. Holding a new
// dialog there drops the previous one first: its answer no longer reaches the screen. A held
// dialog is unloaded with the screen that holds it.
template <typename T> void HoldForm(QPointer<T> &held, T *form, Form *holder)
{
    if (held)
        QObject::disconnect(held, nullptr, holder, nullptr);
    ReleaseForm(held);
    held = form;
    if (form)
        holder->HoldDialog(*form);
}

// Drops the held dialog and stops listening to it.
template <typename T> void DropForm(QPointer<T> &held, Form *holder)
{
    HoldForm<T>(held, nullptr, holder);
}
