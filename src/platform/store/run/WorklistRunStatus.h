#pragma once

#include "platform/store/SqlQuery.h"

#include <optional>

class Database;
struct NamedEntry;

// How a worklist entry moves on while the instrument runs it: started at its first test status,
// each test's status and kit lot kept in WorklistTests, and the entry removed (with its kind's
// row and its tests) once every test of it has ended; or, when the instrument starts afresh,
// not started again. The caller runs these inside its transaction.
class WorklistRunStatus
{
public:
    explicit WorklistRunStatus(const Database &database);

    void recordTest(qint32 worklistId, const QString &testName, qint32 kitLot, qint32 status);
    // True when the entry had no test left running and has left the worklist.
    bool leaveWhenEnded(qint32 worklistId);
    // Makes every started entry not started again, its tests' statuses forgotten; gives those
    // entries, named as the operator knows them, in id order.
    QList<NamedEntry> restartStarted();
    // The entry named as the operator knows it; nothing when it is not on the worklist.
    std::optional<NamedEntry> named(qint32 worklistId);

private:
    SqlQuery m_started;
    SqlQuery m_updateTest;
    SqlQuery m_insertTest;
    SqlQuery m_running;
    SqlQuery m_remove;
    SqlQuery m_startedEntries;
    SqlQuery m_namedEntry;
    SqlQuery m_forgetTests;
    SqlQuery m_notStarted;
};
