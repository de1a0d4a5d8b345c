#pragma once

#include "components/ComError.h"

// The numbers the worklist screens and the worklist text file report their failures under.
namespace WorklistError {

// The LIS host has not answered a query in time, or a look-up of pending orders failed,
// whatever its own error was.
inline constexpr qint32 LISLookUpError = static_cast<qint32>(0x80047D20u);
// An entry holds a value the worklist file cannot carry (a comma, a line break, a character
// outside the file's code page); nothing was written.
inline constexpr qint32 ValueNotWritable = AppErrorNumber(30730);
// The store refused the entries loaded from a worklist file; nothing was added.
inline constexpr qint32 LoadRefused = static_cast<qint32>(0x80047CB2u);

} // namespace WorklistError
