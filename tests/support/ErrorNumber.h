#pragma once

#include "components/ComError.h"

#include <functional>

// The number of the error a call raises; 0 when it raises none.
inline qint32 ErrorNumberOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ComError &error) {
        return error.number();
    }
    return 0;
}
