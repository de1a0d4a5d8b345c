#pragma once

#include "components/ComError.h"

// The errors of the worklist text file. A malformed line keeps the numbers of the run-time errors
// the screens were written against; the program's own (a value the file cannot carry, a load the
// store refused) are in components/WorklistErrors.h. The descriptions name the line or the entry.
namespace WorklistFileError {

// A number that does not fit its field.
inline constexpr qint32 Overflow = 6;
// A line with fewer fields than its kind has.
inline constexpr qint32 SubscriptOutOfRange = 9;
// A kind that is not a number, a birth date that is not a date.
inline constexpr qint32 TypeMismatch = 13;
// The disk filled up while the file was written; the file was left as it was.
inline constexpr qint32 DiskFull = 61;
// The file could not be created, written or read for any other reason.
inline constexpr qint32 FileAccess = 75;

// The texts the screen puts before the description: a value refused at saving, a file refused at
// loading.
inline constexpr qint32 NotSavedText = 2472;
inline constexpr qint32 NotLoadedText = 2473;

QString Source();

[[noreturn]] void Raise(qint32 number, const QString &description);

} // namespace WorklistFileError
