#pragma once

#include <QMutex>
#include <memory>
#include <vector>

#include "components/EventChannel.h"

// An in-process channel. On the UI thread Publish delivers at once, before it returns; from any
// other thread the event is queued to the UI thread. A publish made inside a delivery is
// delivered at once as well (nested). A subscription removed during a delivery is not called
// afterwards, and one added during a delivery first hears the next event.
class LocalEventChannel : public EventChannel,
                          public std::enable_shared_from_this<LocalEventChannel>
{
public:
    explicit LocalEventChannel(qint32 number) : m_number(number) {}

    qint32 Number() const override { return m_number; }
    qint32 Subscribe(qint32 lEventID, ISubscriber *subscriber) override;
    bool Unsubscribe(qint32 lEventID, qint32 cookie) override;
    // False when a subscriber reported that its handling failed; a queued event answers True.
    bool Publish(qint32 lEventID, const QVariant &vData) override;

private:
    struct Subscription
    {
        qint32 cookie;
        qint32 eventID;
        ISubscriber *subscriber; // null once removed during a delivery
    };

    bool deliver(qint32 eventID, const QVariant &data);
    ISubscriber *subscriberAt(std::size_t index, qint32 eventID);
    void endDelivery();

    const qint32 m_number;
    QMutex m_mutex;
    std::vector<Subscription> m_subscriptions;
    // Deliveries under way (nested ones included); removals only mark entries while any runs,
    // so the positions that running deliveries walk stay valid.
    int m_activeDeliveries = 0;
    bool m_hasRemovedEntries = false;
};
