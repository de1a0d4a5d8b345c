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
// The read of every page of the database file, which runs behind the start, has not given its
// verdict yet: the file is written only once it has passed (the object is in use).
inline constexpr qint32 Unchecked = static_cast<qint32>(0x80030100u);
// The database file failed the read of every page after the program had opened it: nothing is
// written to it any more (the file is damaged).
inline constexpr qint32 FileRefused = static_cast<qint32>(0x80030109u);

// A write refused for one of these causes takes nothing, and what it was to write is not at
// fault: it is kept to be written again, which succeeds once the lock is let go, room is made or
// the file has passed its check (or, for a file that failed it, at a start on a sound file).
constexpr bool IsPassing(qint32 number)
{
    return number == Locked || number == DiskFull || number == Unchecked || number == FileRefused;
}

} // namespace StoreError
