#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/worklist/WorklistRecord.h"

class Database;

// The writes of the Worklist row that every kind shares. Each names its entry by key and kind,
// so it can never reach another entry.
class WorklistEntryStatements
{
public:
    WorklistEntryStatements(const Database &database, qint32 kind);

    // Adds the row of a new entry (its time of creation set now) and fills in its key and time.
    void insert(WorklistRecord &record);
    // False when the entry is no longer there.
    bool update(const WorklistRecord &record);
    // Removes the entry with its kind's row and its tests. A started patient entry is refused;
    // an entry that is gone raises WorklistError::NoCurrentEntry.
    void remove(qint32 id);

private:
    qint32 m_kind;
    SqlQuery m_insert;
    SqlQuery m_update;
    SqlQuery m_delete;
    SqlQuery m_status;
};
