/*
 * Exercises the ASTM link protocol with no real line. The fixture is the protocol's observer and
 * records the bytes it writes, the ids it reports sent, the record lists it hands on and its
 * numbered notes. Host feeds bytes in at the fixture's clock, and Advance moves that clock and
 * ticks the protocol, so every timeout is crossed to the millisecond. Each test queues or receives
 * a message, scripts the host's answers and checks what went out and what was reported. Two
 * parameterised suites repeat one scenario over kinds of silence and over pairs of answer bytes
 * that arrive together.
 */
#include "platform/lis/AstmLinkProtocol.h"
#include "components/LISLink.h"
#include "platform/lis/AstmFrame.h"

#include <gtest/gtest.h>

using namespace AstmFrame;
using State = AstmLinkProtocol::State;

namespace {

// Single control bytes built from the AstmFrame constants, so expected writes compare as whole
// QByteArrays and pairs such as Ack + Nak can be concatenated.
const QByteArray Enq(1, ENQ);
const QByteArray Ack(1, ACK);
const QByteArray Nak(1, NAK);
const QByteArray Eot(1, EOT);

// The protocol against a scripted host: what it wrote, what it reported, and a clock the test
// moves by hand.
class AstmLinkProtocolTest : public ::testing::Test, public AstmLinkProtocol::Observer
{
protected:
    void Write(const QByteArray &bytes) override { m_written.append(bytes); }
    void Sent(quint64 id) override { m_sent.append(id); }
    void Received(const QList<QByteArray> &records) override { m_received.append(records); }
    void Note(qint32 number, const QString &text) override
    {
        m_notes.append(text);
        m_noteNumbers.append(number);
    }

    // Each Write call is one element, so a frame and an EOT written separately show as two
    // entries; emptying the list makes each expectation see only what the last step wrote.
    QList<QByteArray> Take() { return std::exchange(m_written, {}); }
    // Received bytes are stamped with the test clock, and the protocol's timeouts run from that
    // stamp.
    void Host(const QByteArray &bytes) { m_protocol.Receive(bytes, m_now); }
    // Tick is the only way timers fire here; a test that raises m_now directly moves time without
    // letting any timer expire.
    void Advance(qint64 ms)
    {
        m_now += ms;
        m_protocol.Tick(m_now);
    }
    // Matches a substring, so a test checks the meaningful part of a note and ignores the rest of
    // its wording.
    bool Noted(const char *text) const
    {
        return std::any_of(m_notes.cbegin(), m_notes.cend(), [text](const QString &note) {
            return note.contains(QLatin1String(text));
        });
    }

    // Five records: header, patient, order, result and terminator; Split makes five frames of
    // them, so a transfer needs one ACK for the ENQ plus five.
    const QList<QByteArray> m_message{"H|\\^&", "P|1", "O|1|A1||^^^TSH", "R|1|^^^TSH|1.5", "L|1|N"};
    qint64 m_now = 1000;
    QList<QByteArray> m_written;
    QList<quint64> m_sent;
    QList<QList<QByteArray>> m_received;
    QStringList m_notes;
    QList<qint32> m_noteNumbers;
    // Declared last so it is built after the lists it reports into and destroyed before them; it
    // holds the fixture as its observer.
    AstmLinkProtocol m_protocol{*this};
};

// Queue writes only the ENQ; each later ACK brings out exactly one frame, no Sent is reported
// until the terminator frame is acknowledged, and then the EOT follows with the queue empty.
TEST_F(AstmLinkProtocolTest, AMessageGoesFrameByFrameAndCountsAsSentOnlyWhenTheLastIsAcknowledged)
{
    m_protocol.Queue(7, m_message, m_now);
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
    Host(Ack);
    const QList<QByteArray> frames = Split(m_message);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(Take(), QList<QByteArray>{frames[i]}) << i;
        EXPECT_TRUE(m_sent.isEmpty());
        Host(Ack);
    }
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
    EXPECT_EQ(m_sent, QList<quint64>{7});
    EXPECT_EQ(m_protocol.Queued(), 0);
    EXPECT_EQ(m_protocol.CurrentState(), State::Neutral);
}

// Both messages are queued before the ENQ is answered, so they share one transfer: the first takes
// frame numbers 1 to 5, the second 6, 7, then wraps to 0, 1, 2.
TEST_F(AstmLinkProtocolTest, FrameNumbersRunOnModulo8AcrossTheMessagesOfOneTransfer)
{
    m_protocol.Queue(1, m_message, m_now);
    m_protocol.Queue(2, m_message, m_now);
    Take();
    Host(Ack);
    QList<int> numbers;
    // Stops once both ids are reported sent; each pass expects exactly one STX frame and
    // acknowledges it.
    while (m_sent.size() < 2) {
        const QList<QByteArray> written = Take();
        ASSERT_EQ(written.size(), 1);
        ASSERT_EQ(written[0][0], STX);
        numbers.append(std::get<Parsed>(Parse(written[0])).number);
        Host(Ack);
    }
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
}

TEST_F(AstmLinkProtocolTest, ANakedFrameGoesAgainAndSixRefusalsEndTheTransferWithoutLosingIt)
{
    m_protocol.Queue(3, m_message, m_now);
    Host(Ack);
    const QByteArray first = Split(m_message).first();
    Take();
    // Refusals 1 to MaxRetries-1 each bring the same first frame again; alternating NAK with a
    // stray "?" shows that any answer other than ACK counts as a refusal.
    for (int refusal = 1; refusal < AstmLinkProtocol::MaxRetries; ++refusal) {
        Host(refusal % 2 ? Nak : QByteArray("?"));
        EXPECT_EQ(Take(), QList<QByteArray>{first}) << refusal;
    }
    // The sixth refusal ends the transfer with EOT instead of a seventh attempt: five
    // FrameSentAgain notes, then TransferEnded as the last note, and nothing reported sent.
    Host(Nak);
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
    EXPECT_TRUE(Noted("refused 6 times"));
    EXPECT_EQ(m_noteNumbers.count(LISLinkError::FrameSentAgain), 5);
    EXPECT_EQ(m_noteNumbers.last(), LISLinkError::TransferEnded);
    EXPECT_TRUE(m_sent.isEmpty());

    // It waits before trying again, then starts the message from its first frame.
    Advance(9999);
    EXPECT_TRUE(Take().isEmpty());
    Advance(1);
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
    Host(Ack);
    EXPECT_EQ(Take(), QList<QByteArray>{first});
}

struct Silence
{
    const char *name;
    // Loop bound used below: with -1 no ACK is sent at all; with 2, three ACKs answer the ENQ and
    // frames 0 and 1, so frame 2 is out when the host falls silent.
    int acksBeforeSilence; // -1: the ENQ itself is not answered
    // Substring the ending note must contain.
    const char *note;
};

void PrintTo(const Silence &c, std::ostream *out)
{
    *out << c.name;
}

class AstmSilenceTest : public AstmLinkProtocolTest, public ::testing::WithParamInterface<Silence>
{};

TEST_P(AstmSilenceTest, FifteenSecondsWithoutAnswerEndTheTransferAndTheMessageWaits)
{
    // The wait is 15000 ms: at 14999 nothing goes, at 15000 the EOT does, the message stays
    // queued, and the next ENQ follows 10000 ms later.
    m_protocol.Queue(4, m_message, m_now);
    for (int i = 0; i <= GetParam().acksBeforeSilence; ++i)
        Host(Ack);
    Take();
    Advance(14999);
    EXPECT_TRUE(Take().isEmpty());
    Advance(1);
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
    EXPECT_TRUE(Noted(GetParam().note));
    EXPECT_EQ(m_protocol.Queued(), 1);
    Advance(10000);
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
}

// Each case is named after its name field, so the reported test names are the readable case names.
INSTANTIATE_TEST_SUITE_P(Timers, AstmSilenceTest,
                         ::testing::Values(Silence{"NoAnswerToEnq", -1, "no answer to ENQ"},
                                           Silence{"NoAnswerToAFrame", 2, "no answer to a frame"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Bytes that come together with the answer to what is out were on the line before the next
// ENQ or frame went: they answer nothing, and every frame still waits for its own answer.
struct StaleAnswer
{
    const char *name;
    // -1: the ENQ is out; n: the ENQ and n frames were acknowledged, frame n is out.
    int framesAcknowledged;
    // Handed to Receive in a single call.
    QByteArray bytes;
    // The frame the bytes bring out.
    qsizetype frameOut;
};

void PrintTo(const StaleAnswer &c, std::ostream *out)
{
    *out << c.name;
}

class AstmStaleAnswerTest : public AstmLinkProtocolTest,
                            public ::testing::WithParamInterface<StaleAnswer>
{};

TEST_P(AstmStaleAnswerTest, OnlyTheFirstAnswersAndTheMessageCountsAsSentAtItsOwnLastAck)
{
    const StaleAnswer &c = GetParam();
    const QList<QByteArray> frames = Split(m_message);
    m_protocol.Queue(9, m_message, m_now);
    // Starting at -1 makes one ACK for the ENQ plus one per acknowledged frame. For
    // NakAndAckAfterTheLastFrame, 4 gives five ACKs, so frame 4 is out; the NAK refuses it, the
    // ACK behind it is dropped, and frame 4 goes again.
    for (int i = -1; i < c.framesAcknowledged; ++i)
        Host(Ack);
    Take();
    Host(c.bytes);
    EXPECT_EQ(Take(), QList<QByteArray>{frames[c.frameOut]});
    // Every remaining frame still needs its own ACK, so the loop answers them one at a time.
    for (qsizetype i = c.frameOut + 1; i < frames.size(); ++i) {
        Host(Ack);
        EXPECT_EQ(Take(), QList<QByteArray>{frames[i]}) << i;
    }
    // No Sent has been reported yet because the last frame's own ACK has not come.
    EXPECT_TRUE(m_sent.isEmpty());
    Host(Ack);
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
    EXPECT_EQ(m_sent, QList<quint64>{9});
}

INSTANTIATE_TEST_SUITE_P(Answers, AstmStaleAnswerTest,
                         ::testing::Values(StaleAnswer{"TwoAcksAfterTheEnq", -1, Ack + Ack, 0},
                                           StaleAnswer{"AckAndNakAfterTheEnq", -1, Ack + Nak, 0},
                                           StaleAnswer{"AckAndNakAfterAFrame", 0, Ack + Nak, 1},
                                           StaleAnswer{"AckAndEnqAfterAFrame", 1, Ack + Enq, 2},
                                           StaleAnswer{"NakAndAckAfterTheLastFrame", 4, Nak + Ack,
                                                       4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AstmLinkProtocolTest, ABusyHostIsAskedAgainAfterTenSeconds)
{
    m_protocol.Queue(5, m_message, m_now);
    Take();
    // A NAK to the ENQ means the host is busy: nothing goes until exactly 10000 ms later, when the
    // ENQ is repeated.
    Host(Nak);
    Advance(9999);
    EXPECT_TRUE(Take().isEmpty());
    Advance(1);
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
}

// The workstation is the instrument side: on contention it has priority and bids again after a
// second, while the host holds back for twenty.
TEST_F(AstmLinkProtocolTest, OnContentionOursBidsAgainAfterASecondAndGoesFirst)
{
    m_protocol.Queue(6, m_message, m_now);
    Take();
    // The host's ENQ arrives while ours waits for an answer, so neither is acknowledged and a
    // Contention note is the only effect.
    Host(Enq);
    EXPECT_TRUE(Take().isEmpty()); // The host's ENQ gets no answer.
    EXPECT_EQ(m_noteNumbers, QList<qint32>{LISLinkError::Contention});
    Advance(999);
    EXPECT_TRUE(Take().isEmpty());
    Advance(1);
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
    // One ACK for the renewed ENQ, then one for each of the five frames; the last write is the
    // EOT.
    Host(Ack);
    for (int i = 0; i < m_message.size(); ++i)
        Host(Ack);
    EXPECT_EQ(m_sent, QList<quint64>{6});
    EXPECT_EQ(Take().last(), Eot);
}

// A host that does not hold back and sends within our second is taken: ours follows its EOT.
TEST_F(AstmLinkProtocolTest, AHostThatBidsAgainAtOnceIsReceivedAndOursFollows)
{
    m_protocol.Queue(6, m_message, m_now);
    Take();
    Host(Enq);
    // The clock moves without a Tick, so the one-second rebid cannot fire before the host's second
    // ENQ. That ENQ is acknowledged, the two frames are each acknowledged, and our ENQ follows the
    // host's EOT.
    m_now += 500;
    Host(Enq);
    EXPECT_EQ(Take(), QList<QByteArray>{Ack});
    for (const QByteArray &frame : Split({"H|\\^&", "L|1|N"}))
        Host(frame);
    Host(Eot);
    EXPECT_EQ(m_received.size(), 1);
    EXPECT_EQ(Take(), (QList<QByteArray>{Ack, Ack, Enq}));
}

TEST_F(AstmLinkProtocolTest, ReceivedFramesAreCheckedAndAWholeMessageIsHandedOnOnce)
{
    // Three hundred characters push the order record past one frame, so four records split into
    // five frames; frames 2 and 3 carry the two parts of the order.
    const QByteArray longOrder = "O|1|A1||" + QByteArray(300, 'T');
    const QList<QByteArray> frames = Split({"H|\\^&", "P|1", longOrder, "L|1|N"});
    ASSERT_EQ(frames.size(), 5);
    Host(Enq);
    EXPECT_EQ(Take(), QList<QByteArray>{Ack});

    Host(frames[0]);
    QByteArray corrupt = frames[1];
    // Alters one byte of the record text so the frame's checksum no longer matches.
    corrupt[4] = 'Q';
    Host(corrupt);
    Host(frames[1]);
    Host(frames[1]); // Our ACK was lost: the repeat is acknowledged, not taken twice.
    Host(frames[3]); // A frame skipped: refused.
    Host(frames[2]);
    Host(frames[3]);
    Host(frames[4]);
    // The answers in order: frame 1, NAK for the corrupt copy, the good copy, the repeat, NAK for
    // the skipped frame (numbered 4 while 3 was expected), then the two order parts and the
    // terminator.
    EXPECT_EQ(Take(), (QList<QByteArray>{Ack, Nak, Ack, Ack, Nak, Ack, Ack, Ack}));
    EXPECT_TRUE(Noted("checksum"));
    EXPECT_TRUE(Noted("number 4, expected 3"));
    // The message is handed on once its terminator frame is taken, before the host's EOT, and the
    // split order is rejoined into one record.
    ASSERT_EQ(m_received.size(), 1);
    EXPECT_EQ(m_received[0], (QList<QByteArray>{"H|\\^&", "P|1", longOrder, "L|1|N"}));
    Host(Eot);
    EXPECT_EQ(m_protocol.CurrentState(), State::Neutral);
}

TEST_F(AstmLinkProtocolTest, ThirtySecondsOfSilenceWhileReceivingDropTheUnfinishedMessage)
{
    Host(Enq);
    const QList<QByteArray> frames = Split({"H|\\^&", "P|1", "L|1|N"});
    Host(frames[0]);
    Host(frames[1]);
    // The 30000 ms count runs from the last frame: the state is still Receiving at 29999 and goes
    // back to Neutral at 30000, dropping the two records held.
    Advance(29999);
    EXPECT_EQ(m_protocol.CurrentState(), State::Receiving);
    Advance(1);
    EXPECT_EQ(m_protocol.CurrentState(), State::Neutral);
    EXPECT_TRUE(Noted("no frame from the host in time"));
    EXPECT_TRUE(Noted("message without terminator dropped"));
    // A late rest of it starts nothing.
    Host(frames[2]);
    EXPECT_TRUE(m_received.isEmpty());
}

TEST_F(AstmLinkProtocolTest, RecordsBeforeAHeaderAreRefusedAndAnOverlongFrameIsNaked)
{
    Host(Enq);
    Take();
    // The order ahead of the header is refused with a note, yet the header and terminator still
    // form one message.
    for (const QByteArray &frame : Split({"O|1|A1", "H|\\^&", "L|1|N"}))
        Host(frame);
    EXPECT_TRUE(Noted("record before any header refused"));
    EXPECT_EQ(m_received.size(), 1);
    Take();
    // An STX followed by 400 bytes with no end is answered with NAK.
    Host(QByteArray(1, STX) + QByteArray(400, 'x'));
    EXPECT_EQ(Take(), QList<QByteArray>{Nak});
}

TEST_F(AstmLinkProtocolTest, ALineLostMidMessageSendsItAgainWholeAndOnlyOnce)
{
    m_protocol.Queue(8, m_message, m_now);
    // Answers the ENQ and frames 0 and 1, so frame 2 is out when the line goes.
    Host(Ack);
    Host(Ack);
    Host(Ack);
    Take();
    m_protocol.LineLost(m_now);
    EXPECT_TRUE(m_sent.isEmpty());
    m_protocol.LineOpened(m_now);
    // Reopening starts a new transfer from the first frame, and the id is reported sent only once,
    // after its last frame.
    EXPECT_EQ(Take(), QList<QByteArray>{Enq});
    Host(Ack);
    EXPECT_EQ(Take(), QList<QByteArray>{Split(m_message).first()});
    for (int i = 0; i < m_message.size(); ++i)
        Host(Ack);
    EXPECT_EQ(m_sent, QList<quint64>{8});
}

TEST_F(AstmLinkProtocolTest, FinishingLetsTheFrameOutBeAnsweredAndSendsNoMore)
{
    // Two records make two frames, so the two ACKs below answer the ENQ and the header; the
    // terminator frame is out when Finish is called.
    const QList<QByteArray> one{"H|\\^&", "L|1|N"};
    m_protocol.Queue(1, one, m_now);
    m_protocol.Queue(2, m_message, m_now);
    Host(Ack);
    Host(Ack);
    m_protocol.Finish(); // The terminator frame is out.
    Take();
    Host(Ack);
    EXPECT_EQ(m_sent, QList<quint64>{1});
    EXPECT_EQ(Take(), QList<QByteArray>{Eot});
    // Its ACK completes the first message, but the second stays queued and nothing goes even 60000
    // ms later.
    EXPECT_EQ(m_protocol.Queued(), 1);
    Advance(60000);
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(AstmLinkProtocolTest, AWithdrawnMessageThatHasNotBegunIsNeverSent)
{
    m_protocol.Queue(1, m_message, m_now);
    // Queue already wrote the ENQ for id 1, so 1 has begun and Withdraw removes only 2; the ACK to
    // the ENQ and five frame ACKs complete 1, leaving the queue empty.
    m_protocol.Queue(2, m_message, m_now);
    m_protocol.Withdraw(2);
    m_protocol.Withdraw(1); // Begun: it is finished.
    Host(Ack);
    for (int i = 0; i < m_message.size(); ++i)
        Host(Ack);
    EXPECT_EQ(m_sent, QList<quint64>{1});
    EXPECT_EQ(m_protocol.Queued(), 0);
}

} // namespace
