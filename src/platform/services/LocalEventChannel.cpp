/*
 * Keeps subscriptions in a vector guarded by a mutex and delivers events by walking it by index.
 * Publish on the UI thread delivers directly; from other threads it queues a call to the
 * application object's thread. deliver takes the mutex only to read each entry, so a handler may
 * subscribe, unsubscribe or publish on the same channel. While any delivery runs, removals only
 * null an entry, and endDelivery compacts the vector when the outermost delivery ends.
 */
#include "platform/services/LocalEventChannel.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "components/ComError.h"

namespace {

// Cookies are unique across all channels, so a cookie given to the wrong channel removes
// nothing there.
qint32 nextCookie()
{
    static std::atomic<qint32> counter{0};
    // The counter starts at 0, so the first cookie handed out is 1.
    return ++counter;
}

bool onUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object, every thread counts as the UI thread and Publish delivers at
    // once.
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

qint32 LocalEventChannel::Subscribe(qint32 lEventID, ISubscriber *subscriber)
{
    if (!subscriber)
        throw ComError(ComError::InvalidArgument, QStringLiteral("EventChannel"),
                       QStringLiteral("Subscribe was given no subscriber for event %1 on channel "
                                      "%2.")
                           .arg(lEventID)
                           .arg(m_number));
    // The cookie comes from the atomic counter, which needs no lock.
    const qint32 cookie = nextCookie();
    QMutexLocker lock(&m_mutex);
    m_subscriptions.push_back(Subscription{cookie, lEventID, subscriber});
    return cookie;
}

bool LocalEventChannel::Unsubscribe(qint32 lEventID, qint32 cookie)
{
    QMutexLocker lock(&m_mutex);
    const auto found =
        std::find_if(m_subscriptions.begin(), m_subscriptions.end(), [&](const Subscription &s) {
            // An entry already marked as removed is not found again, so a second Unsubscribe of
            // the same cookie returns false.
            return s.cookie == cookie && s.eventID == lEventID && s.subscriber;
        });
    if (found == m_subscriptions.end())
        return false;
    // Erasing would shift the positions that running deliveries walk by index.
    if (m_activeDeliveries > 0) {
        found->subscriber = nullptr;
        m_hasRemovedEntries = true;
    } else {
        m_subscriptions.erase(found);
    }
    return true;
}

bool LocalEventChannel::Publish(qint32 lEventID, const QVariant &vData)
{
    if (onUiThread())
        return deliver(lEventID, vData);
    // The queued call holds only a weak reference, so a waiting event does not keep the channel
    // alive. A channel that no shared_ptr owns gets an empty reference, and its queued events are
    // dropped.
    const std::weak_ptr<LocalEventChannel> channel = weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [channel, lEventID, vData] {
            // A channel that nobody holds any more has nobody left to tell.
            if (const auto alive = channel.lock())
                alive->deliver(lEventID, vData);
        },
        Qt::QueuedConnection);
    return true;
}

bool LocalEventChannel::deliver(qint32 eventID, const QVariant &data)
{
    std::size_t count = 0;
    {
        QMutexLocker lock(&m_mutex);
        ++m_activeDeliveries;
        // The count is fixed at the start; subscriptions appended during the delivery lie beyond
        // it and are not called.
        count = m_subscriptions.size();
    }
    bool allHandled = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The mutex is released before the handler runs; otherwise a handler that calls back into
        // this channel would block on it.
        ISubscriber *subscriber = subscriberAt(i, eventID);
        if (!subscriber)
            continue;
        try {
            // The call comes before the &&, so every subscriber still runs after one returns
            // false.
            allHandled = subscriber->OnPublisherEvent(eventID, data) && allHandled;
        } catch (const std::exception &error) {
            // One failing subscriber must not keep the event from the others.
            qWarning("Subscriber of event %d on channel %d failed: %s", eventID, m_number,
                     error.what());
            allHandled = false;
        }
    }
    endDelivery();
    return allHandled;
}

ISubscriber *LocalEventChannel::subscriberAt(std::size_t index, qint32 eventID)
{
    QMutexLocker lock(&m_mutex);
    const Subscription &entry = m_subscriptions[index];
    return entry.eventID == eventID ? entry.subscriber : nullptr;
}

void LocalEventChannel::endDelivery()
{
    QMutexLocker lock(&m_mutex);
    // Only the outermost delivery compacts: with two nested deliveries, the first end brings the
    // count to 1 and returns.
    if (--m_activeDeliveries > 0 || !m_hasRemovedEntries)
        return;
    std::erase_if(m_subscriptions, [](const Subscription &s) { return !s.subscriber; });
    m_hasRemovedEntries = false;
}
