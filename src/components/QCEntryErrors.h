#pragma once

#include <QtGlobal>

// The numbers the control entry screen reports its events and failures under.
namespace QCEntryError {

// A test's rule scheme was set where it had none: automated QC switched on.
inline constexpr qint32 QCOn = static_cast<qint32>(0x80047E3Du);
// A test's rule scheme was taken away: automated QC switched off.
inline constexpr qint32 QCOff = static_cast<qint32>(0x80047E3Eu);
// A test's rule scheme was changed for another.
inline constexpr qint32 RuleChanged = static_cast<qint32>(0x80047E3Fu);
// A run-time error of the screen itself; the error's own number goes into the addition.
inline constexpr qint32 ScreenRunTimeError = static_cast<qint32>(0x80047E42u);

} // namespace QCEntryError
