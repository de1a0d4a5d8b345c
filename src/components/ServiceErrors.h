#pragma once

#include "components/ComError.h"

// The service mode's own errors.
namespace ServiceError {
// A program, message or configuration file name that would leave its configured folder.
inline constexpr qint32 NameLeavesFolder = AppErrorNumber(30994);
// No file matches the pattern of a message or configuration file setting.
inline constexpr qint32 NoMatchingFile = AppErrorNumber(30995);
// The copy of the configuration file could not be written.
inline constexpr qint32 CopyFailed = AppErrorNumber(30997);
// A description list entry names the program but has no description.
inline constexpr qint32 NoDescription = AppErrorNumber(30998);
} // namespace ServiceError
