#pragma once

// The QC data component's factory. The session end tells it that the session is over.
class QCDECollabFactory
{
public:
    virtual ~QCDECollabFactory() = default;
    virtual void OnShutDown() = 0;
};
