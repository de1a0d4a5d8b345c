#pragma once

#include "components/ComError.h"

// The numbers the LIS screen reports its failures under; the error's own number goes into the
// addition.
namespace LISScreenError {

// Results could not be sent, by hand or automatically.
inline constexpr qint32 SendFailed = AppErrorNumber(31590);
// An order from the LIS could not be matched to a sample.
inline constexpr qint32 OrderMatchFailed = AppErrorNumber(31591);
// A screen asked whether the LIS link is active while no LIS screen provides that state (the
// LIS is not enabled, or no session runs).
inline constexpr qint32 NotProvided = AppErrorNumber(31234);

} // namespace LISScreenError
