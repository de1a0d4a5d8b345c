/*
 * Runs the link end to end against an independent ASTM host script over a pseudo-terminal, with
 * the store behind it. Results are sent and counted as sent, and a transfer cut by closing the
 * link is sent again on the next start without duplicates. Orders from the host become stored
 * pending orders, and records with control characters or inserts the database aborts are reported
 * while the link goes on. The line state and notices are checked for a port that is not set and
 * one that is missing. Each test starts the peer as receiver or opens it for sending, starts the
 * link, then waits on the store or the channel with LinePeer::WaitUntil.
 */
#include "LinkFixture.h"

#include "support/LISLineSettings.h"

#include "components/ErrorMonitor.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using Sent = std::tuple<qint32, qint32, qint32>;

// The expected state when each result went out once: sent count 1 and queue mark 0.
QList<Sent> AllSentOnce(const QList<qint32> &ids)
{
    QList<Sent> state;
    for (const qint32 id : ids)
        state.append({id, 1, 0});
    return state;
}

// Mirrors the values StoreResults gives, written with two decimals, in accession order and then
// test order.
QList<QStringList> Expected(const QStringList &accessions, const QStringList &tests)
{
    QList<QStringList> expected;
    for (const QString &accession : accessions) {
        double value = 1.25;
        for (const QString &test : tests)
            expected.append({accession, test, QString::number(value += 1, 'f', 2)});
    }
    return expected;
}

class IndependentHostTest : public LinkFixture
{};

TEST_F(IndependentHostTest, ReceivesEveryResultOnceWithTheHeaderAndTheyCountAsSent)
{
    // The host listens before the link starts and writes each message it receives to host.jsonl.
    ASSERT_TRUE(m_peer->StartListening(QStringLiteral("astm_host.py"),
                                       {QStringLiteral("receive"), QStringLiteral("--out"),
                                        tempPath(QStringLiteral("host.jsonl"))}))
        << m_peer->Failure().toStdString();
    const QStringList accessions{"A-1", "A-2", "A-3"};
    const QList<qint32> ids = StoreResults(accessions, {"TSH", "PSA"});
    StartLink();
    m_link->SendResults(ids);

    // Waiting on the store shows that the link marked every result sent exactly once.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return SentState(ids) == AllSentOnce(ids); }));
    const QJsonArray messages = m_peer->Lines();
    // Three accessions make three messages, one per sample.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(ReceivedResults(messages), Expected(accessions, {"TSH", "PSA"}));
    // Beyond ASCII, the host reads exactly what the store holds.
    const QJsonArray first = messages[0].toArray();
    // The name field of the patient record, first component: the non-ASCII last name must arrive
    // as stored.
    EXPECT_EQ(first[1].toArray()[5].toArray()[0].toString(),
              rows(QStringLiteral("SELECT PS_LastName FROM PatientSamples LIMIT 1")));
    // The units field of the first result record; µ is in Latin-1 and must arrive unchanged.
    EXPECT_EQ(first[3].toArray()[4].toString(),
              rows(QStringLiteral("SELECT Tests_Units FROM Tests WHERE Tests_Name = 'TSH'")));
    EXPECT_EQ(first[3].toArray()[4].toString(), QStringLiteral("µIU/mL"));
    const QJsonArray header = messages[0].toArray()[0].toArray();
    // Header fields by array index: password, sender and receiver.
    EXPECT_EQ(header[3].toString(), QStringLiteral("s3cret"));
    EXPECT_EQ(header[4].toString(), QStringLiteral("TESSARYN"));
    EXPECT_EQ(header[9].toString(), QStringLiteral("LABHOST"));
    QList<qint32> announced;
    // ResultsSent carries lists of keys; joined together they must equal the IDs in the order
    // sent.
    for (const QVariant &keys : m_channel->Of(LISEvent::ResultsSent))
        for (const QVariant &key : keys.toList())
            announced.append(key.toInt());
    EXPECT_EQ(announced, ids);
}

TEST_F(IndependentHostTest, ALinkStoppedMidTransferSendsAgainAndTheHostHoldsNoResultTwice)
{
    // 1200 baud: the transfer lasts long enough to be cut.
    SetLISSettings(1200);
    ASSERT_TRUE(m_peer->StartListening(QStringLiteral("astm_host.py"),
                                       {QStringLiteral("receive"), QStringLiteral("--baud"),
                                        QStringLiteral("1200"), QStringLiteral("--out"),
                                        tempPath(QStringLiteral("host.jsonl"))}))
        << m_peer->Failure().toStdString();
    QStringList accessions;
    // Eight samples of one test each.
    for (int i = 1; i <= 8; ++i)
        accessions.append(QStringLiteral("K-%1").arg(i));
    const QList<qint32> ids = StoreResults(accessions, {"TSH"});
    StartLink();
    m_link->SendResults(ids);
    // Two messages at the host show that the transfer is under way.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return m_peer->Lines().size() >= 2; }));
    m_link.reset(); // As the program ending mid-message.
    const qsizetype before = m_peer->Lines().size();
    // Fewer than eight messages have arrived, so some results were still unsent when the link
    // closed.
    ASSERT_LT(before, 8);

    // The new link is given no results: it must find and send the rest by itself.
    StartLink();
    // A longer wait of 30 seconds for the slow line.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return SentState(ids) == AllSentOnce(ids); }, 30000))
        << m_peer->Said().toStdString();
    QStringList got;
    for (const QStringList &result : ReceivedResults(m_peer->Lines()))
        got.append(result.join(u' '));
    QStringList expected;
    for (const QStringList &result : Expected(accessions, {"TSH"}))
        expected.append(result.join(u' '));
    // Compared as one string, so a duplicate or missing result shows in the failure text; each
    // result must appear once and in order.
    EXPECT_EQ(got.join(u','), expected.join(u','));
}

// The tests of one order come in its Universal Test ID's repeats, or in order records of their
// own: each test is a pending order.
TEST_F(IndependentHostTest, OrdersFromTheHostBecomePendingOrdersWithTheirPatient)
{
    // The peer opens for sending before the link starts; its messages are given after.
    ASSERT_TRUE(m_peer->OpenForSender()) << m_peer->Failure().toStdString();
    StartLink();
    // One message as JSON: null for an empty field, an array for components and an array of arrays
    // for repeats.
    ASSERT_TRUE(m_peer->StartSenderOf(R"([[["H", "\\^&", null, null, "LABHOST"],
                 ["P", "1", "PID-4", null, null, ["Roe", "Jim"], null, "19750102", "M"],
                 ["O", "1", "ORD-1", null, [[null, null, null, "TSH"],
                                            [null, null, null, "FT4"]], "R"],
                 ["O", "2", "ORD-1", null, [null, null, null, "B12"], "R"],
                 ["L", "1", "N"]]])"))
        << m_peer->Failure().toStdString();

    // Two repeats and one single test make three orders for ORD-1.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return CountOrders("ORD-1") == 3; }));
    EXPECT_EQ(rows(QStringLiteral("SELECT LISOrders_TestName, LISOrders_LastName FROM LISOrders"
                                  " ORDER BY LISOrders_ID")),
              QStringLiteral("TSH|Roe;FT4|Roe;B12|Roe"));
    // One message, one receive start.
    EXPECT_EQ(m_channel->Of(LISEvent::ReceiveStarted).size(), 1);
    ASSERT_TRUE(
        LinePeer::WaitUntil([&] { return !m_channel->Of(LISEvent::ReceiveEnded).isEmpty(); }));
}

// A control character the line's framing leaves to the records (BEL, DEL) refuses the record
// holding it, and a refused patient its orders; the frame is taken, and the message's other
// records are stored.
TEST_F(IndependentHostTest, AHostRecordWithAControlCharacterIsRefusedAloneAndTheRestIsStored)
{
    ASSERT_TRUE(m_peer->OpenForSender()) << m_peer->Failure().toStdString();
    StartLink();
    // One message a case: the first patient's two orders, then a second patient's order.
    QStringList messages;
    const std::pair<const char *, const char *> cases[] = {
        {"Ro\\u0007e", "TSH"}, {"Ro\\u007fe", "TSH"}, {"Roe", "T\\u0007SH"}, {"Roe", "T\\u007fSH"}};
    for (int i = 1; i <= 4; ++i) {
        const auto &[name, test] = cases[i - 1];
        messages.append(
            QStringLiteral(R"([["H", "\\^&"], ["P", "1", "PID-1", null, null, ["%2", "Jim"]],
            ["O", "1", "A%1", null, [null, null, null, "%3"]],
            ["O", "2", "A%1", null, [null, null, null, "FT4"]],
            ["P", "2", "PID-2", null, null, ["Poe", "Eve"]],
            ["O", "1", "B%1", null, [null, null, null, "B12"]], ["L", "1", "N"]])")
                .arg(i)
                .arg(QLatin1String(name), QLatin1String(test)));
    }
    ASSERT_TRUE(m_peer->StartSenderOf("[" + messages.join(u',').toUtf8() + "]"))
        << m_peer->Failure().toStdString();

    // B4 is the last order sent, so once it is stored every message has been read.
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return CountOrders("B4") == 1; }))
        << m_peer->Said().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT LISOrders_AccNum, LISOrders_TestName, LISOrders_LastName"
                                  " FROM LISOrders ORDER BY LISOrders_ID")),
              QStringLiteral("B1|B12|Poe;B2|B12|Poe;A3|FT4|Roe;B3|B12|Poe;A4|FT4|Roe;B4|B12|Poe"));
    QStringList notices = m_channel->Notices();
    // Notices with this number are the expected refusals; any other notice fails the test.
    notices.removeIf([](const QString &notice) { return notice.startsWith(u"800480c9: "); });
    EXPECT_EQ(notices, QStringList());
    // The patient and its two orders in the first two messages, the order in the last two.
    EXPECT_EQ(m_channel->Notices().size(), 3 + 3 + 1 + 1);
}

// Orders the store refuses are reported; the link goes on.
TEST_F(IndependentHostTest, OrdersTheStoreRefusesAreReportedAndTheLinkGoesOn)
{
    ASSERT_TRUE(m_peer->OpenForSender()) << m_peer->Failure().toStdString();
    StartLink();
    // Once the link is open, a trigger makes each insert into LISOrders abort.
    SqlQuery(database(), QStringLiteral("CREATE TRIGGER NoOrders BEFORE INSERT ON LISOrders"
                                        " BEGIN SELECT RAISE(ABORT, 'orders are locked'); END"))
        .exec();
    ASSERT_TRUE(m_peer->StartSenderOf(R"([[["H", "\\^&"], ["P", "1"],
                 ["O", "1", "ORD-2", null, [null, null, null, "TSH"]], ["L", "1", "N"]]])"))
        << m_peer->Failure().toStdString();
    ASSERT_TRUE(LinePeer::WaitUntil([&] { return !m_channel->Notices().isEmpty(); }))
        << m_peer->Said().toStdString();
    const ErrorRecord failure =
        ErrorRecord::FromVariant(m_channel->Of(LISEvent::Notice).first().toMap());
    // The aborted insert comes as StoreError::Refused, with the link named at the end of its
    // source.
    EXPECT_EQ(failure.Number, StoreError::Refused);
    EXPECT_TRUE(failure.Source.endsWith(QStringLiteral(" | LISLink")));
    // The link stays open after the failed write.
    EXPECT_TRUE(m_link->IsOpen());
    EXPECT_EQ(CountOrders("ORD-2"), 0);
}

// A station without an LIS line meets no notice; a line that is set and does not open is news.
// Either way the link tells why it is closed.
TEST_F(IndependentHostTest, OnlyALineThatIsSetAndDoesNotOpenIsANoticeAndTheLinkSaysWhyItIsClosed)
{
    // An empty port: no line is set.
    PointLISSettingsAt(QString(), 9600, QStringLiteral("s3cret"));
    m_link = std::make_unique<LISLinkClass>(ShortTimings());
    m_link->RegisterChannel(m_channel);
    EXPECT_FALSE(m_link->IsOpen());
    EXPECT_EQ(m_link->LineState().kind, LISLineState::NoPort);
    // No notice and no event at all for a station without a line.
    EXPECT_TRUE(m_channel->events.isEmpty());
    // The same link is registered again below after the settings change, and its state then
    // follows the new settings.
    m_link->UnregisterChannel();

    const QString missing = tempPath(QStringLiteral("no-such-line"));
    PointLISSettingsAt(missing, 9600, QStringLiteral("s3cret"));
    m_link->RegisterChannel(m_channel);
    EXPECT_FALSE(m_link->IsOpen());
    const QStringList notices = m_channel->Notices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("800480c0: ")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("no-such-line")));
    // What is handed meanwhile waits, and the link says why.
    const LISLineState line = m_link->LineState();
    EXPECT_EQ(line.kind, LISLineState::NotOpened);
    EXPECT_EQ(line.port, missing);
    // The line state's failure text is the notice's text after its number.
    EXPECT_EQ(QStringLiteral("800480c0: ") + line.failure, notices[0]);
    m_link->UnregisterChannel();

    ASSERT_TRUE(m_peer->StartListening(QStringLiteral("astm_host.py"),
                                       {QStringLiteral("receive"), QStringLiteral("--out"),
                                        tempPath(QStringLiteral("host.jsonl"))}))
        << m_peer->Failure().toStdString();
    // With a host listening and the port set, a new link opens.
    SetLISSettings(9600);
    StartLink();
    EXPECT_EQ(m_link->LineState().kind, LISLineState::Open);
}

} // namespace
