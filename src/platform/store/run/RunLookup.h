#pragma once

#include "platform/store/SqlQuery.h"

class Database;

// The look-ups that decide whether what the instrument reports can be stored: each raises the
// InstrumentRunError that names the value it did not find.
class RunLookup
{
public:
    explicit RunLookup(const Database &database);

    struct Entry
    {
        qint32 kind = 0;
        qint16 cup = 0;
    };
    // The kind and cup of the worklist entry; UnknownEntry when there is none.
    Entry entry(qint32 worklistId);
    // Tests_ID of the test; UnknownTest when the catalogue has no such test.
    qint32 testId(const QString &testName);
    // KitLots_ID of the kit lot a test of that status names; UnknownKit when the test has no
    // such lot. A test that ended in a failure before any pack gave it names none (0): its key
    // is then 0; a test measured from a pack must name the pack's lot.
    qint32 kitLotId(qint32 testId, const QString &testName, qint32 lotNumber, qint32 status);

private:
    SqlQuery m_entry;
    SqlQuery m_test;
    SqlQuery m_kitLot;
};

// Raises InstrumentRunError::InvalidValue with a description naming the value.
[[noreturn]] void RaiseInvalidRunValue(const QString &what, const QString &value);
