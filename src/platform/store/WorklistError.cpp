/*
 * Builds the operator's message for each worklist error and raises it through StoreError::Raise
 * with its code.
 */
#include "platform/store/WorklistError.h"

namespace WorklistError {

void RaiseNoCurrentEntry(const QString &operation)
{
    StoreError::Raise(NoCurrentEntry,
                      QStringLiteral("%1: no worklist entry is current.").arg(operation));
}

// Raised with the no-current-entry code, so an entry that has left the worklist is handled like an
// empty position.
void RaiseGone(qint32 id)
{
    StoreError::Raise(NoCurrentEntry,
                      QStringLiteral("Worklist entry %1 is no longer on the worklist.").arg(id));
}

void RaiseRefusedValue(const QString &property, const QString &value, const QString &allowed)
{
    StoreError::Raise(
        StoreError::Refused,
        QStringLiteral("%1 cannot be %2; it takes %3.").arg(property, value, allowed));
}

void RequireRange(const QString &property, qint32 value, qint32 first, qint32 last)
{
    // Both ends are inclusive: a value of 10 with first 1 and last 9 raises with "1 to 9".
    if (value < first || value > last)
        RaiseRefusedValue(property, QString::number(value),
                          QStringLiteral("%1 to %2").arg(first).arg(last));
}

} // namespace WorklistError
