/*
 * Runs the link against a separate host program started through the fixture's peer with a scenario
 * string that sets how it misbehaves. Each test starts that host, stores results, starts the link
 * and asks it to send or query, then polls with LinePeer::WaitUntil until the expected state is
 * reached. Outcomes are read from three places: the sent state of the stored results, the notices
 * on the channel, and the values the host recorded under keys such as "enq", "frame", "reply",
 * "message" and "rebid". The tests wait for results to reach state (id, 1, 0); the silent host and
 * the dropped line leave them at (id, 0, 1).
 */
#include "LinkFixture.h"

#include "components/ErrorMonitor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The link against our own misbehaving host: what it does to the line, and what the store and
// the channel hold afterwards.
class FaultHostTest : public LinkFixture
{
protected:
    void StartHost(const QString &scenario)
    {
        // A host that fails to start fails the test with the peer's own reason.
        ASSERT_TRUE(m_peer->StartFaultHost(scenario)) << m_peer->Failure().toStdString();
    }
    QList<qint32> AnswersOf(const QString &key) const
    {
        // The integers the host recorded under one key; for "enq", one entry per ENQ it saw.
        QList<qint32> values;
        for (const QJsonValue &value : m_peer->Values(key))
            values.append(value.toInt());
        return values;
    }
    qsizetype MessagesWithResult(const QString &accession) const
    {
        // Looks in every message the host recorded for order records with this accession;
        // requiring the '|' after it keeps "N-1" from also counting "N-10".
        qsizetype count = 0;
        for (const QJsonValue &message : m_peer->Values(QStringLiteral("message")))
            for (const QJsonValue &record : message.toArray())
                if (record.toString().startsWith(QStringLiteral("O|1|") + accession + u'|'))
                    ++count;
        return count;
    }
};

TEST_F(FaultHostTest, RefusedFramesGoAgainAndTheResultArrivesOnce)
{
    StartHost(QStringLiteral("nak:3"));
    const QList<qint32> ids = StoreResults({"N-1"}, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        // Waits for the one result to reach (id, 1, 0) despite three refused frames, then checks
        // that the host holds exactly one copy of its message.
        return SentState(ids) == QList{std::tuple{ids[0], 1, 0}};
    }));
    EXPECT_EQ(MessagesWithResult("N-1"), 1);
}

TEST_F(FaultHostTest, SixRefusalsEndTheTransferAndTheResultGoesLaterStillOnce)
{
    StartHost(QStringLiteral("nak:6"));
    const QList<qint32> ids = StoreResults({"N-6"}, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        return SentState(ids) == QList{std::tuple{ids[0], 1, 0}};
    }));
    // Two ENQs: the first transfer ended after the sixth refusal, the second carried the message,
    // and the refused copy is not counted as a message.
    EXPECT_EQ(AnswersOf(QStringLiteral("enq")), (QList<qint32>{1, 2}));
    EXPECT_EQ(MessagesWithResult("N-6"), 1);
    // Notices are a hex error number, a colon and the text.
    EXPECT_TRUE(m_channel->Notices().contains(
        QStringLiteral("800480c3: transfer ended: frame refused 6 times")));
}

TEST_F(FaultHostTest, AHostThatNeverAnswersLeavesTheResultQueuedAndIsAskedAgain)
{
    StartHost(QStringLiteral("silent"));
    const QList<qint32> ids = StoreResults({"S-1"}, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    // At least two ENQs show the host was asked again while the result stayed at (id, 0, 1) with a
    // "no answer to ENQ" notice.
    ASSERT_TRUE(
        LinePeer::WaitUntil([&] { return m_peer->Values(QStringLiteral("enq")).size() >= 2; }));
    EXPECT_EQ(SentState(ids), (QList{std::tuple{ids[0], 0, 1}}));
    EXPECT_TRUE(m_channel->Notices().contains(
        QStringLiteral("800480c3: transfer ended: no answer to ENQ")));
}

// The workstation has priority: it bids again after at least the second the standard asks, its
// result goes first, and the host's orders follow.
TEST_F(FaultHostTest, OnContentionOurResultsGoFirstAfterASecondThenTheHostsOrders)
{
    StartHost(QStringLiteral("contention"));
    const QList<qint32> ids = StoreResults({"C-1"}, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    // Two orders for ACC5 mean the host's message arrived after ours; on failure the host's log is
    // printed.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return CountOrders("ACC5") == 2; }))
        << m_peer->Said().toStdString();
    EXPECT_EQ(SentState(ids), (QList{std::tuple{ids[0], 1, 0}}));
    EXPECT_EQ(MessagesWithResult("C-1"), 1);
    const QJsonArray rebid = m_peer->Values(QStringLiteral("rebid"));
    // The host recorded one rebid value, and it must be at least 1.0, matching the one-second wait
    // on our side.
    ASSERT_EQ(rebid.size(), 1);
    EXPECT_GE(rebid[0].toDouble(), 1.0);
    EXPECT_TRUE(m_channel->Notices().contains(
        QStringLiteral("800480c5: contention: both sent ENQ; bidding again")));
}

// Only the host sends here: its first frame is corrupted, and exactly one NAK among the replies
// shows that only the bad frame was refused and its repeat taken.
TEST_F(FaultHostTest, AFrameWithAWrongChecksumIsRefusedAndItsRepeatTaken)
{
    StartHost(QStringLiteral("corrupt"));
    StartLink();
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return CountOrders("ACC9") == 2; }));
    QStringList replies;
    for (const QJsonValue &reply : m_peer->Values(QStringLiteral("reply")))
        replies.append(reply.toString());
    EXPECT_EQ(replies.first(), QStringLiteral("NAK"));
    EXPECT_EQ(replies.count(QStringLiteral("NAK")), 1);
}

TEST_F(FaultHostTest, ALineDroppedMidMessageLeavesTheResultUnsentUntilTheLineIsBack)
{
    StartHost(QStringLiteral("drop:3"));
    const QList<qint32> ids = StoreResults({"D-1"}, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        return m_channel->Notices().contains(QStringLiteral("800480c1: line lost while sending"));
    }));
    EXPECT_EQ(SentState(ids), (QList{std::tuple{ids[0], 0, 1}}));
    // The line state names both the Lost kind and the port that was in use.
    EXPECT_EQ(m_link->LineState().kind, LISLineState::Lost);
    EXPECT_EQ(m_link->LineState().port, m_device);

    // A new host on the same line is enough: without a further StartLink the link reopens, sends
    // the result once and reports the line Open.
    m_peer->Stop();
    StartHost(QStringLiteral("nak:0"));
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        return SentState(ids) == QList{std::tuple{ids[0], 1, 0}};
    }));
    EXPECT_EQ(MessagesWithResult("D-1"), 1);
    EXPECT_EQ(m_link->LineState().kind, LISLineState::Open);
}

// A byte the host left on the line before the program opened it (its answer to a program that
// was killed) answers nothing: under a host that refuses every frame once and checks each
// frame's number, one ENQ carries the message, every frame waits for its own answer, and the
// result counts as sent once the host took the last.
class StaleByteTest : public FaultHostTest, public ::testing::WithParamInterface<const char *>
{};

TEST_P(StaleByteTest, IsDiscardedAndEveryFrameWaitsForItsOwnAnswer)
{
    StartHost(QStringLiteral("stale:") + QLatin1String(GetParam()));
    // The host waits on the device before the link starts, so its stale byte is on the line before
    // the program opens it.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return m_peer->WaitingOnDevice() == 1; }));
    const QList<qint32> ids = StoreResults({"T-1"}, {"TSH", "FT4"});
    StartLink();
    m_link->SendResults(ids);
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        return SentState(ids) == QList{std::tuple{ids[0], 1, 0}, std::tuple{ids[1], 1, 0}};
    })) << m_peer->Said().toStdString();
    // One ENQ carries the whole message: the stale byte started no second transfer, and the host
    // saw no frame out of order.
    EXPECT_EQ(AnswersOf(QStringLiteral("enq")), QList<qint32>{1});
    EXPECT_TRUE(m_peer->Values(QStringLiteral("out_of_order")).isEmpty());
    // Header, patient, two orders and two results, terminator: each refused once, then taken.
    EXPECT_EQ(AnswersOf(QStringLiteral("frame")),
              (QList<qint32>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}));
    EXPECT_EQ(MessagesWithResult("T-1"), 1);
    // Any notice other than the 800480c6 kind, such as an ended transfer or a lost line, fails
    // here.
    for (const QString &notice : m_channel->Notices())
        EXPECT_TRUE(notice.startsWith(QStringLiteral("800480c6: "))) << notice.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bytes, StaleByteTest, ::testing::Values("ACK", "NAK"),
                         [](const auto &info) { return std::string(info.param); });

struct QueryCase
{
    // Test name suffix.
    const char *name;
    // Accession queried; with the same "answer" scenario in every case, the accession alone
    // decides how the host replies.
    const char *accession;
    // The one LISEvent expected on the channel.
    qint32 event;
    // Orders the store must hold for the accession afterwards.
    qint32 orders;
};

void PrintTo(const QueryCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostQueryTest : public FaultHostTest, public ::testing::WithParamInterface<QueryCase>
{};

TEST_P(HostQueryTest, TheAnswerToTheQueryOutstandingIsAnnounced)
{
    StartHost(QStringLiteral("answer"));
    StartLink();
    m_link->SendHostQuery(QString::fromLatin1(GetParam().accession));
    // Pending from the moment the query goes until its answer is handled.
    EXPECT_TRUE(m_link->QueryPending());
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return !m_link->QueryPending(); }));
    const QList<QVariant> answers = m_channel->Of(GetParam().event);
    ASSERT_EQ(answers.size(), 1);
    // A refusal comes as an ErrorRecord carrying QueryRefused and the accession; every other event
    // carries just the accession string.
    if (GetParam().event == LISEvent::QueryError) {
        const ErrorRecord error = ErrorRecord::FromVariant(answers[0].toMap());
        EXPECT_EQ(error.Number, LISLinkError::QueryRefused);
        EXPECT_EQ(error.AdditionalString, QString::fromLatin1(GetParam().accession));
    } else {
        EXPECT_EQ(answers[0].toString(), QString::fromLatin1(GetParam().accession));
    }
    EXPECT_EQ(CountOrders(QString::fromLatin1(GetParam().accession)), GetParam().orders);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostQueryTest,
                         ::testing::Values(QueryCase{"Orders", "Q-1", LISEvent::HostOrder, 2},
                                           QueryCase{"NoOrder", "NONE", LISEvent::NoOrder, 0},
                                           QueryCase{"EmptyAnswer", "EMPTY", LISEvent::NoOrder, 0},
                                           QueryCase{"AnotherAccession", "OTHER", LISEvent::NoOrder,
                                                     0},
                                           QueryCase{"Refused", "REFUSE", LISEvent::QueryError, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FaultHostTest, AnAnswerAfterTheQueryWasCancelledIsStoredButAnnouncesNothing)
{
    StartHost(QStringLiteral("late"));
    StartLink();
    m_link->SendHostQuery(QStringLiteral("Q-2"));
    // Waits until the host has recorded the query, so the cancel falls between the question and
    // the answer.
    ASSERT_TRUE(
        LinePeer::WaitUntil([&] { return !m_peer->Values(QStringLiteral("message")).isEmpty(); }));
    m_link->CancelHostQuery();
    // The late answer's two orders are still stored, but no HostOrder is announced and no query is
    // pending.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return CountOrders("Q-2") == 2; }));
    EXPECT_TRUE(m_channel->Of(LISEvent::HostOrder).isEmpty());
    EXPECT_FALSE(m_link->QueryPending());
}

} // namespace
