#pragma once

#include <QtGlobal>

// The error numbers the store raises. They keep the numbers of the data provider that the
// screens were written against, so a screen that singles out a refused write still finds it.
namespace StoreError {

// A statement or the database failed (unspecified error).
inline constexpr qint32 Failed = static_cast<qint32>(0x80004005u);
// The store refused a value or a write (a constraint, a value out of range): the multiple-step
// operation error.
inline constexpr qint32 Refused = static_cast<qint32>(0x80040E21u);
// The database file is damaged.
inline constexpr qint32 Damaged = static_cast<qint32>(0x8007000Du);
// The operation needs an open object: no database, a closed or unattached record.
inline constexpr qint32 NotOpen = static_cast<qint32>(0x800A0E78u);
// No row is current (at either end, after a search that found nothing, after a delete): the
// data provider's number for "no current record".
inline constexpr qint32 NoCurrentRow = static_cast<qint32>(0x800A0BCDu);
// A recordset number that the wrapper does not know.
inline constexpr qint32 UnknownRecordset = static_cast<qint32>(0x800A0CC1u);
// Another connection held the database's write lock beyond the wait (a lock violation).
inline constexpr qint32 Locked = static_cast<qint32>(0x80030021u);
// The disk holding the database is full (the medium is full).
inline constexpr qint32 DiskFull = static_cast<qint32>(0x80030070u);

// A write refused for one of these passing causes takes nothing, and the same write can succeed
// once the lock is let go or room is made.
constexpr bool IsPassing(qint32 number)
{
    return number == Locked || number == DiskFull;
}

} // namespace StoreError
