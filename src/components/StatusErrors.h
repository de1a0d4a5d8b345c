#pragma once

#include <QtGlobal>

// The numbers the status screens report their failures under.
namespace StatusError {

// Every failure of the reagent screen.
inline constexpr qint32 ReagentError = static_cast<qint32>(0x80047D16u);
// Every failure of the home screen's own procedures.
inline constexpr qint32 HomeError = static_cast<qint32>(0x80047D70u);

} // namespace StatusError
