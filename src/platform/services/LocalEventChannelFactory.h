#pragma once

#include "components/EventChannel.h"

// Hands out the process's channels by number: the same object for as long as anyone holds it,
// a fresh one (without subscriptions) once everybody has let it go. Factories are cheap; every
// call site makes its own.
class LocalEventChannelFactory : public EventChannelFactory
{
public:
    // Without bCreate, a channel that does not exist gives null. In-process channels are ready
    // at once, so the wait allowance lTimeoutSeconds is never used.
    std::shared_ptr<EventChannel> GetChannel(qint32 lChannel, bool bCreate,
                                             qint32 lTimeoutSeconds) override;
};
