/*
 * Exercises the numbered event channels that EventChannelFactory hands out once
 * RegisterServiceComponents has run. A channel is shared while any holder keeps it and disappears
 * with its last holder. Subscriptions are keyed by event id and a cookie, and a publish on the UI
 * thread calls the subscribers before it returns. Recorder subscribers log every delivery, and
 * their actions publish, subscribe or unsubscribe from inside a delivery to check reentrancy.
 * Events published from a worker thread are queued, so those tests run the UI event loop until the
 * delivery arrives or a deadline passes.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "platform/services/RegisterServices.h"

namespace {

// Logs each delivery's event id, data and calling thread, and appends its name to a journal shared
// with other recorders so the order of calls across them can be checked. When set, action supplies
// the return value; otherwise it is true.
class Recorder : public ISubscriber
{
public:
    // The journal is not owned and may be null.
    explicit Recorder(QString name = QString(), QStringList *journal = nullptr)
        : m_name(std::move(name)), m_journal(journal)
    {}

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        events.append(lEventID);
        data.append(vData);
        threads.append(QThread::currentThread());
        if (m_journal)
            m_journal->append(m_name);
        return action ? action(lEventID) : true;
    }

    QList<qint32> events;
    QVariantList data;
    QList<QThread *> threads;
    std::function<bool(qint32)> action;

private:
    QString m_name;
    QStringList *m_journal;
};

class EventChannelTest : public ::testing::Test
{
protected:
    // Registration runs before each test so that New<EventChannelFactory> can build a factory.
    void SetUp() override { RegisterServiceComponents(); }

    // Every call site takes a fresh factory, as the program does.
    static std::shared_ptr<EventChannel> channel(qint32 number)
    {
        // Passing true lets the factory create the channel; with false it returns null when no
        // channel of that number is held.
        return New<EventChannelFactory>()->GetChannel(number, true, 60);
    }

    // Runs the UI thread's event loop until `done` holds; gives up after a generous while so
    // that a lost event fails the test instead of hanging it.
    static void processEventsUntil(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(10000);
        // Each pass waits at most 50 ms for events, and the 10-second deadline bounds the whole
        // loop.
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

TEST_F(EventChannelTest, SameNumberGivesTheSameChannelWhileItIsHeld)
{
    const auto first = channel(101);
    const auto again = channel(101);
    const auto other = channel(102);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), other.get());
    EXPECT_EQ(first->Number(), 101);
    EXPECT_EQ(other->Number(), 102);
}

TEST_F(EventChannelTest, ReleasedChannelComesBackFreshWithoutItsSubscriptions)
{
    Recorder listener;
    auto held = channel(103);
    held->Subscribe(1, &listener);
    // Dropping the only holder releases the channel. A lookup that does not create then finds
    // none, and a new channel 103 has no subscribers for the publish to reach.
    held.reset();

    EXPECT_EQ(New<EventChannelFactory>()->GetChannel(103, false, 60), nullptr);
    channel(103)->Publish(1, 5);
    EXPECT_TRUE(listener.events.isEmpty());
}

TEST_F(EventChannelTest, EachSubscriptionHasItsOwnCookieAndHearsOnlyItsEvent)
{
    const auto bus = channel(104);
    Recorder status;
    Recorder reagents;
    const qint32 statusResult = bus->Subscribe(2, &status);
    const qint32 statusReagents = bus->Subscribe(10, &status);
    const qint32 reagentCookie = bus->Subscribe(10, &reagents);
    // Cookies differ across event ids and across subscribers of one channel.
    EXPECT_NE(statusResult, statusReagents);
    EXPECT_NE(statusReagents, reagentCookie);
    EXPECT_NE(statusResult, reagentCookie);

    bus->Publish(10, QStringLiteral("wedges"));
    bus->Publish(2, QStringLiteral("result"));
    bus->Publish(11, QStringLiteral("nobody"));
    EXPECT_EQ(status.events, (QList<qint32>{10, 2}));
    EXPECT_EQ(status.data, (QVariantList{QStringLiteral("wedges"), QStringLiteral("result")}));
    EXPECT_EQ(reagents.events, QList<qint32>{10});

    // A cookie only removes the subscription it names, under its own event id.
    EXPECT_FALSE(bus->Unsubscribe(2, statusReagents));
    // A second removal fails because the subscription is gone, and a cookie is not accepted by
    // another channel. Afterwards status hears only event 2, while reagents still hears 10.
    EXPECT_TRUE(bus->Unsubscribe(10, statusReagents));
    EXPECT_FALSE(bus->Unsubscribe(10, statusReagents));
    EXPECT_FALSE(channel(105)->Unsubscribe(2, statusResult));
    bus->Publish(10, 1);
    bus->Publish(2, 2);
    EXPECT_EQ(status.events, (QList<qint32>{10, 2, 2}));
    EXPECT_EQ(reagents.events, (QList<qint32>{10, 10}));
}

TEST_F(EventChannelTest, PublishOnTheUiThreadDeliversBeforeItReturns)
{
    const auto bus = channel(106);
    Recorder failing;
    Recorder after;
    failing.action = [](qint32) {
        return false;
    };
    bus->Subscribe(0, &failing);
    bus->Subscribe(0, &after);

    // Publish reports false when any subscriber returns false, yet it still calls the ones after
    // it, on the calling thread.
    EXPECT_FALSE(bus->Publish(0, 42)) << "a subscriber's failure is passed back";
    ASSERT_EQ(after.data, QVariantList{42}) << "and the others still hear the event";
    EXPECT_EQ(after.threads.front(), QThread::currentThread());
}

TEST_F(EventChannelTest, SubscriberThatThrowsDoesNotKeepTheEventFromTheOthers)
{
    const auto bus = channel(107);
    Recorder thrower;
    Recorder after;
    thrower.action = [](qint32) -> bool {
        throw std::runtime_error("handler broke");
    };
    bus->Subscribe(0, &thrower);
    bus->Subscribe(0, &after);

    // A throwing subscriber makes Publish report false, but the others are still called on both
    // publishes.
    EXPECT_FALSE(bus->Publish(0, 1));
    EXPECT_EQ(after.events.size(), 1);
    bus->Publish(0, 2);
    EXPECT_EQ(after.events.size(), 2);
}

TEST_F(EventChannelTest, PublishDuringADeliveryIsDeliveredAtOnce)
{
    const auto errorsIn = channel(108);
    const auto status = channel(109);
    QStringList journal;
    Recorder screen(QStringLiteral("screen"), &journal);
    Recorder monitor(QStringLiteral("monitor"), &journal);
    Recorder sameChannel(QStringLiteral("same channel"), &journal);
    // A status screen whose handler fails reports the error on the error channel and on its
    // own channel, from inside the delivery.
    screen.action = [&](qint32) {
        errorsIn->Publish(0, QStringLiteral("error record"));
        status->Publish(4, QStringLiteral("follow-up"));
        journal.append(QStringLiteral("screen done"));
        return true;
    };
    status->Subscribe(2, &screen);
    errorsIn->Subscribe(0, &monitor);
    status->Subscribe(4, &sameChannel);

    // Each nested Publish delivers completely before it returns. So the monitor on the other
    // channel and the subscriber of event 4 on the same channel both run before the screen's
    // handler finishes.
    EXPECT_TRUE(status->Publish(2, QStringLiteral("result")));
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("screen"), QStringLiteral("monitor"),
                           QStringLiteral("same channel"), QStringLiteral("screen done")}));
    EXPECT_EQ(monitor.data, QVariantList{QStringLiteral("error record")});
}

struct UnsubscribeCase
{
    const char *name;
    int actor;  // the subscriber that unsubscribes during the first delivery
    int target; // the subscriber it removes
    // Expected deliveries per subscriber after the two publishes.
    int calls[3];
};

void PrintTo(const UnsubscribeCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnsubscribeDuringDelivery : public EventChannelTest,
                                  public ::testing::WithParamInterface<UnsubscribeCase>
{};

TEST_P(UnsubscribeDuringDelivery, RemovedSubscriberIsNotCalledAfterwards)
{
    const UnsubscribeCase &row = GetParam();
    const auto bus = channel(110);
    Recorder subscribers[3];
    qint32 cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = bus->Subscribe(7, &subscribers[i]);
    // The done flag limits the removal to the first delivery, so the EXPECT_TRUE inside the action
    // is checked only once.
    bool done = false;
    subscribers[row.actor].action = [&](qint32) {
        if (!done) {
            EXPECT_TRUE(bus->Unsubscribe(7, cookies[row.target]));
        }
        done = true;
        return true;
    };

    bus->Publish(7, 1);
    bus->Publish(7, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(subscribers[i].events.size(), row.calls[i]) << "subscriber " << i;
    EXPECT_FALSE(bus->Unsubscribe(7, cookies[row.target])) << "already removed";
}

// Subscribers are called in subscription order. Removing a later one during the first delivery
// keeps it from being called even then, as in ALaterOne. Removing itself or an earlier,
// already-called one only stops its second delivery.
INSTANTIATE_TEST_SUITE_P(Cases, UnsubscribeDuringDelivery,
                         ::testing::Values(UnsubscribeCase{"ItselfFirst", 0, 0, {1, 2, 2}},
                                           UnsubscribeCase{"ItselfLast", 2, 2, {2, 2, 1}},
                                           UnsubscribeCase{"ALaterOne", 0, 1, {2, 0, 2}},
                                           UnsubscribeCase{"TheLastOne", 0, 2, {2, 2, 0}},
                                           UnsubscribeCase{"AnEarlierOne", 1, 0, {1, 2, 2}}),
                         [](const ::testing::TestParamInfo<UnsubscribeCase> &info) {
                             return info.param.name;
                         });

TEST_F(EventChannelTest, UnsubscribeInsideANestedDeliveryIsSafe)
{
    const auto bus = channel(111);
    Recorder outer;
    Recorder removed;
    Recorder inner;
    Recorder tail;
    bus->Subscribe(1, &outer);
    const qint32 removedCookie = bus->Subscribe(1, &removed);
    bus->Subscribe(2, &inner);
    bus->Subscribe(1, &tail);
    // The nested delivery removes a subscriber of the outer event that the outer delivery has
    // not reached yet, and ends before the outer one.
    outer.action = [&](qint32) {
        bus->Publish(2, 0);
        return true;
    };
    inner.action = [&](qint32) {
        return bus->Unsubscribe(1, removedCookie);
    };

    // On the second publish, inner's Unsubscribe finds nothing and returns false. That only makes
    // the nested Publish report false, which outer ignores.
    bus->Publish(1, 0);
    bus->Publish(1, 0);
    // The removed subscriber is never called, while tail, which follows it, hears both events.
    EXPECT_TRUE(removed.events.isEmpty());
    EXPECT_EQ(outer.events.size(), 2);
    EXPECT_EQ(inner.events.size(), 2);
    EXPECT_EQ(tail.events.size(), 2);
}

TEST_F(EventChannelTest, SubscriptionMadeDuringADeliveryHearsTheNextEvent)
{
    const auto bus = channel(112);
    Recorder first;
    Recorder latecomer;
    bool subscribed = false;
    first.action = [&](qint32) {
        // The flag keeps the action from adding latecomer a second time on the later publish.
        if (!subscribed)
            bus->Subscribe(3, &latecomer);
        subscribed = true;
        return true;
    };
    bus->Subscribe(3, &first);

    bus->Publish(3, 1);
    // A subscriber added during a delivery is not called for the event being delivered.
    EXPECT_TRUE(latecomer.events.isEmpty());
    bus->Publish(3, 2);
    EXPECT_EQ(latecomer.data, QVariantList{2});
}

TEST_F(EventChannelTest, PublishFromAnotherThreadArrivesOnTheUiThread)
{
    const auto link = channel(113);
    Recorder progress;
    link->Subscribe(5, &progress);

    bool accepted = false;
    // Publish on the worker returns at once. Joining before the checks makes accepted safe to
    // read.
    std::thread worker([&] { accepted = link->Publish(5, 40); });
    worker.join();
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(progress.events.isEmpty()) << "queued, not delivered on the worker";

    processEventsUntil([&] { return !progress.events.isEmpty(); });
    ASSERT_EQ(progress.data, QVariantList{40});
    // The queued event is delivered on the application's main thread.
    EXPECT_EQ(progress.threads.front(), QCoreApplication::instance()->thread());
}

TEST_F(EventChannelTest, QueuedEventOfAReleasedChannelIsDropped)
{
    auto link = channel(114);
    Recorder progress;
    link->Subscribe(5, &progress);
    Recorder witness;
    const auto other = channel(115);
    other->Subscribe(1, &witness);

    std::thread worker([&] {
        // The event for link is queued before the one for the other channel.
        link->Publish(5, 1);
        other->Publish(1, 1);
    });
    worker.join();
    // The last holder is released before the loop runs, so the queued event has no channel to
    // reach. The witness's delivery marks that the loop has processed the queue past it.
    link.reset();
    processEventsUntil([&] { return !witness.events.isEmpty(); });
    EXPECT_TRUE(progress.events.isEmpty());
}

} // namespace
