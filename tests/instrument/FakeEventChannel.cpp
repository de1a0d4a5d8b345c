/*
 * A channel double that hands out cookies from a counter and keeps every publication. Publish
 * records the event before it delivers it. It then walks a copy of the subscriptions in the order
 * they were made and returns false when any subscriber returned false.
 */
#include "FakeEventChannel.h"

#include <algorithm>

qint32 FakeEventChannel::Subscribe(qint32 lEventID, ISubscriber *subscriber)
{
    // Cookies come from a counter starting at 1 that only grows, so the first three subscriptions
    // get 1, 2 and 3 whatever their events. A subscriber subscribed twice is called twice per
    // publication.
    const qint32 cookie = m_nextCookie++;
    m_subscriptions.append({cookie, lEventID, subscriber});
    return cookie;
}

bool FakeEventChannel::Unsubscribe(qint32 lEventID, qint32 cookie)
{
    // Both the cookie and the event must match, so unsubscribing cookie 2 under another event
    // removes nothing and returns false.
    return m_subscriptions.removeIf([&](const Subscription &subscription) {
        return subscription.cookie == cookie && subscription.eventID == lEventID;
    }) > 0;
}

bool FakeEventChannel::Publish(qint32 lEventID, const QVariant &vData)
{
    m_published.append({lEventID, vData});
    // A subscriber may unsubscribe itself or others while it handles the event.
    const QList<Subscription> snapshot = m_subscriptions;
    bool allHandled = true;
    for (const Subscription &subscription : snapshot) {
        // IsSubscribed looks at the live list, so a subscription removed by an earlier handler of
        // this same publication is skipped. The handler is called before the result is combined,
        // so every matching subscriber is called even after one returns false.
        if (subscription.eventID == lEventID && IsSubscribed(subscription.cookie))
            allHandled = subscription.subscriber->OnPublisherEvent(lEventID, vData) && allHandled;
    }
    return allHandled;
}

QList<qint32> FakeEventChannel::PublishedIDs() const
{
    QList<qint32> ids;
    for (const Publication &publication : m_published)
        ids.append(publication.eventID);
    return ids;
}

// In publication order, with an empty list for an event never published.
QList<QVariant> FakeEventChannel::DataOf(qint32 lEventID) const
{
    QList<QVariant> data;
    for (const Publication &publication : m_published) {
        if (publication.eventID == lEventID)
            data.append(publication.data);
    }
    return data;
}

bool FakeEventChannel::IsSubscribed(qint32 cookie) const
{
    return std::any_of(m_subscriptions.cbegin(), m_subscriptions.cend(),
                       [cookie](const Subscription &s) { return s.cookie == cookie; });
}
