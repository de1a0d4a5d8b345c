#pragma once

#include "platform/store/SqlQuery.h"

class Database;

// The sample cups the worklist uses, over entries of all four kinds.
class WorklistCups
{
public:
    explicit WorklistCups(const Database &database);

    // True when an entry uses the cup; never for cup 0 (no cup).
    bool inUse(qint32 sampleCupNum);
    // The first cup after the given one that no entry uses, wrapping round after
    // LastProposedSampleCup to 1; 0 when every cup is in use.
    qint32 nextFree(qint32 after);

private:
    SqlQuery m_inUse;
    SqlQuery m_nextFree;
};
