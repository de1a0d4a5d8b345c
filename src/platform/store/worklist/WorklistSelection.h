#pragma once

#include "platform/store/worklist/WorklistKeyQuery.h"

// The entries a record object steps through: every entry of its kind, or those of its last
// Search. Selecting everything reads nothing yet; the keys are read at the first step, so the
// re-reads a screen makes before it saves cost nothing.
class WorklistSelection
{
public:
    WorklistSelection(const Database &database, const WorklistKindNames &names);

    void selectAll();
    // True when at least one entry matches.
    bool restrict(const WorklistFilter &filter);
    // The selection and the position in it, read first when needed.
    WorklistPosition &position();

private:
    WorklistKeyQuery m_query;
    WorklistFilter m_filter;
    WorklistPosition m_position;
    bool m_read = false;
};
