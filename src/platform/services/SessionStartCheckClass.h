#pragma once

#include "components/SessionChecks.h"

// The work offered when a session has started.
//
// Kind 1: the session before this one ended without its log-off (the program was stopped, or a
// fatal error ended it). Performing it prints that session's event log, so the operator can see
// what happened before it stopped. Once a session has ended in order, nothing is pending.
class SessionStartCheckClass final : public SessionStartCheck
{
public:
    bool CheckPending(qint32 lKind) override;
    QString Perform(qint32 lKind) override;
};
