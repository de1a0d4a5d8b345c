#pragma once

#include "components/SessionChecks.h"

// The work asked about before a session ends (log-off asks kinds 1, 0 and 2; a mode switch
// asks kind 1). Each kind looks at the errors the monitor kept for the session under way.
//
// Kind 1: alarms were raised in this session. Performing it prints the session event log; the
// operator who does not want that now stays in the session (and can review the log first).
// Kind 0: errors, but no alarms, were reported in this session. Performing it prints the
// session event log; declining it ends the session all the same.
// Kind 2: worklist entries are in process on the instrument. Nothing is performed for it: the
// operator who wants them finished stays in the session; at the next session they run again from
// the beginning.
class SessionEndCheckClass final : public SessionEndCheck
{
public:
    bool CheckPending(qint32 lKind) override;
    QString Perform(qint32 lKind) override;
    // The gravest severity among the errors of the level-1 list in the session under way.
    Reported GravestReported() override;
    qint32 EntriesInProcess() override;
};
