#pragma once

#include <QString>
#include <memory>

class EventChannel;

// The link to the laboratory's information system: the LIS data channel is registered with it
// for the session.
class LISLink
{
public:
    virtual ~LISLink() = default;
    virtual void RegisterChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    virtual void UnregisterChannel() = 0;
};

class LISLinkFactory
{
public:
    virtual ~LISLinkFactory() = default;
    virtual std::shared_ptr<LISLink> GetLink() = 0;
};
