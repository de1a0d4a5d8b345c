/*
 * Declares the channel double. Subscriptions and publications are held in two lists: Subscribe and
 * Unsubscribe change the first, Publish appends to the second and reads the first. Tests inspect
 * both through the read-only accessors, and ClearPublished empties only the record of
 * publications.
 */
#pragma once

#include <QList>
#include <QVariant>

#include "components/EventChannel.h"

// A channel that records every publication and delivers it at once to the subscribers of its
// event, in the order they subscribed.
class FakeEventChannel final : public EventChannel
{
public:
    struct Publication
    {
        qint32 eventID;
        QVariant data;
    };

    // The number is only handed back by Number. Nothing in the channel checks it.
    explicit FakeEventChannel(qint32 number) : m_number(number) {}

    qint32 Number() const override { return m_number; }
    qint32 Subscribe(qint32 lEventID, ISubscriber *subscriber) override;
    bool Unsubscribe(qint32 lEventID, qint32 cookie) override;
    bool Publish(qint32 lEventID, const QVariant &vData) override;

    const QList<Publication> &Published() const { return m_published; }
    QList<qint32> PublishedIDs() const;
    QList<QVariant> DataOf(qint32 lEventID) const;
    // Counts live subscriptions, so it drops by one after each successful Unsubscribe.
    int SubscriptionCount() const { return static_cast<int>(m_subscriptions.size()); }
    void ClearPublished() { m_published.clear(); }

private:
    struct Subscription
    {
        qint32 cookie;
        qint32 eventID;
        ISubscriber *subscriber;
    };
    bool IsSubscribed(qint32 cookie) const;

    qint32 m_number;
    // Never reset, so a cookie is not handed out again after its subscription is removed.
    qint32 m_nextCookie = 1;
    QList<Subscription> m_subscriptions;
    QList<Publication> m_published;
};
