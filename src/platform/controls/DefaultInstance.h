#pragma once

#include "platform/controls/Form.h"

#include <QPointer>

// The default instance of a screen class, as `DefaultInstance<frmLogin>()`. Reaching it does
// not load it; Load or Show does. After its Unload the next call gives a fresh instance in its
// design state. Do not keep the reference across an Unload: call this again.
template <typename T> T &DefaultInstance()
{
    static QPointer<T> instance;
    if (!instance || instance->isEnding())
        instance = new T;
    return *instance;
}
