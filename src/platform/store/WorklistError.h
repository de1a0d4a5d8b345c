#pragma once

#include "platform/store/StoreError.h"

// The errors of the worklist record objects beyond those of the store.
namespace WorklistError {

// No entry is current (at either end, after a GoToRec that found nothing, after Delete) or the
// current one has left the worklist.
inline constexpr qint32 NoCurrentEntry = StoreError::NoCurrentRow;

[[noreturn]] void RaiseNoCurrentEntry(const QString &operation);
[[noreturn]] void RaiseGone(qint32 id);
// A value a property does not take: StoreError::Refused, and the value is not set.
[[noreturn]] void RaiseRefusedValue(const QString &property, const QString &value,
                                    const QString &allowed);
// Raises RaiseRefusedValue unless first <= value <= last.
void RequireRange(const QString &property, qint32 value, qint32 first, qint32 last);

} // namespace WorklistError
