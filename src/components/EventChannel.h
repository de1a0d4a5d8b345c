#pragma once

#include <QVariant>
#include <QtGlobal>
#include <memory>

// Implemented by whatever listens on a channel: the status and error screens, the progress
// monitor, the worklist entry screen. Returns false when its own handling failed.
class ISubscriber
{
public:
    virtual ~ISubscriber() = default;
    virtual bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) = 0;
};

// A numbered channel shared across the process. Delivery happens on the UI thread; a publish
// made from inside a delivery is accepted, and unsubscribing during a delivery is safe.
class EventChannel
{
public:
    virtual ~EventChannel() = default;
    virtual qint32 Number() const = 0;
    // Returns the cookie that names this subscription. The subscriber is not owned: it must
    // unsubscribe before it is destroyed.
    virtual qint32 Subscribe(qint32 lEventID, ISubscriber *subscriber) = 0;
    virtual bool Unsubscribe(qint32 lEventID, qint32 cookie) = 0;
    virtual bool Publish(qint32 lEventID, const QVariant &vData) = 0;
};

class EventChannelFactory
{
public:
    virtual ~EventChannelFactory() = default;
    // The same channel object for the same number for as long as anyone holds it.
    virtual std::shared_ptr<EventChannel> GetChannel(qint32 lChannel, bool bCreate,
                                                     qint32 lTimeoutSeconds) = 0;
};
