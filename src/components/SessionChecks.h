#pragma once

#include <QtGlobal>

// Work pending at the start of a session (kind 1), offered to the operator.
class SessionStartCheck
{
public:
    virtual ~SessionStartCheck() = default;
    virtual bool CheckPending(qint32 lKind) = 0;
    virtual void Perform(qint32 lKind) = 0;
};

// Work pending at the end of a session (kinds 1, 0 and 2), asked at log-off and mode switch.
class SessionEndCheck
{
public:
    virtual ~SessionEndCheck() = default;
    virtual bool CheckPending(qint32 lKind) = 0;
    virtual void Perform(qint32 lKind) = 0;
};
