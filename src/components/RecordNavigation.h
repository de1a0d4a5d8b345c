#pragma once

#include <QtGlobal>

// How a record object steps through the rows it selected: after the selection (a Fetch, a
// Search, a re-read) the first row is current; a move returns True when a row became current
// and False when there is nothing to move to (no row for MoveFirst, already past the end for
// MoveNext), and then Eof or Bof is True. Both are True when nothing is selected. (EOF is a
// macro of the C library, so the two ends are Eof() and Bof().)
class RecordNavigation
{
public:
    virtual ~RecordNavigation() = default;

    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual bool Eof() = 0;
    virtual bool Bof() = 0;
};

// Stepping both ways and back to a row by its key: the worklist's record objects and those of
// results review.
class KeyedRecordNavigation : public RecordNavigation
{
public:
    // False when there is nothing to move to: no row for MoveLast, already before the start for
    // MovePrevious.
    virtual bool MoveLast() = 0;
    virtual bool MovePrevious() = 0;
    // Makes the row with that key current; False when there is no such row, and then no row is
    // current. Each record object says where it looks for it.
    virtual bool GoToRec(qint32 lPrimaryKey) = 0;
};
