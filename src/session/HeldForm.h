#pragma once

#include "platform/controls/Form.h"

#include <QObject>
#include <QPointer>

// A screen keeps the dialog that is up in a member that receives its events. Holding a new
// dialog there drops the previous one first: its answer no longer reaches the screen.
template <typename T> void HoldForm(QPointer<T> &held, T *form, const QObject *receiver)
{
    if (held)
        QObject::disconnect(held, nullptr, receiver, nullptr);
    ReleaseForm(held);
    held = form;
}

// Drops the held dialog and stops listening to it.
template <typename T> void DropForm(QPointer<T> &held, const QObject *receiver)
{
    HoldForm<T>(held, nullptr, receiver);
}
