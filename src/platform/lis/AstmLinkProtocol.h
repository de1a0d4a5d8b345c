#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>

// The timers of the link protocol; tests shorten them.
struct AstmTimings
{
    qint64 replyMs = 15000;   // for the answer to ENQ or to a frame
    qint64 receiveMs = 30000; // between frames while receiving
    qint64 busyMs = 10000;    // after a NAK to ENQ or a termination
    // After both sides sent ENQ: the instrument side, ours, has priority and bids again after
    // at least a second; the host must hold back for 20 s.
    qint64 contentionMs = 1000;
};

// The link protocol of the laboratory line (ASTM E1381) on the instrument's side, as a state
// machine over the bytes that arrive and a clock in milliseconds: it owns no port and no
// timer, so every path (NAKs, time-outs, contention, a lost line) is driven directly by tests.
// The driver feeds Receive and Tick and writes what Output gives to the line.
class AstmLinkProtocol
{
public:
    using Timings = AstmTimings;
    static constexpr int MaxRetries = 6;

    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void Write(const QByteArray &bytes) = 0;
        // The host acknowledged the last frame of the message.
        virtual void Sent(quint64 nMessageID) = 0;
        // A whole message (header to terminator) from the host, each record's text.
        virtual void Received(const QList<QByteArray> &records) = 0;
        // Protocol events worth a line in the event log, refusals with their reason: the
        // notice's number (LISLinkError) and what happened.
        virtual void Note(qint32 lNumber, const QString &sText) = 0;
    };

    explicit AstmLinkProtocol(Observer &observer, Timings timings = {});

    // Queues a message (its records without CR); it is sent as soon as the line is free and
    // stays queued, across terminations, until the host acknowledged its last frame.
    void Queue(quint64 nMessageID, const QList<QByteArray> &records, qint64 nowMs);
    // Drops a message not yet begun; one being sent is finished.
    void Withdraw(quint64 nMessageID);
    qsizetype Queued() const { return static_cast<qsizetype>(m_queue.size()); }

    // The line was (re)opened: what waits goes at once, from its first frame. A host left
    // mid-transfer by an earlier run of ours is back in neutral by its own receive timer.
    void LineOpened(qint64 nowMs);
    void Receive(QByteArrayView bytes, qint64 nowMs);
    void Tick(qint64 nowMs);
    // The line is about to close: the frame out waits for its answer, and no further frame
    // goes. A message whose last frame is acknowledged then counts as sent; one cut short
    // stays queued.
    void Finish() { m_finishing = true; }
    // The line went away: whatever was under way is abandoned, queued messages stay.
    void LineLost(qint64 nowMs);

    enum class State { Neutral, Establishing, Sending, Receiving, Waiting };
    State CurrentState() const { return m_state; }

private:
    struct Message
    {
        quint64 id;
        QList<QByteArray> records;
    };

    void StartIfReady(qint64 nowMs);
    void SendFrame(qint64 nowMs);
    void OnSenderByte(char c, qint64 nowMs);
    void OnNeutralByte(char c, qint64 nowMs);
    void OnReceiverByte(char c, qint64 nowMs);
    void AcceptFrame(qint64 nowMs);
    void AcceptRecords(const QByteArray &text);
    void Terminate(const QString &sReason, qint64 nowMs);
    void EndReceiving(qint32 lNumber, const QString &sReason);
    void RefuseFrame(const QString &sReason);
    void WaitUntil(qint64 untilMs);

    Observer &m_observer;
    Timings m_timings;
    State m_state = State::Neutral;
    qint64 m_deadline = 0;
    std::deque<Message> m_queue;

    // Sending: the frames of the head message, the one awaiting its answer and its retries.
    QList<QByteArray> m_frames;
    qsizetype m_frameIndex = 0;
    int m_frameNumber = 1;
    int m_retries = 0;
    // The bytes being read have answered what was outstanding.
    bool m_answered = false;
    bool m_interruptAsked = false;
    bool m_finishing = false;

    // Receiving: the frame being read, the number expected, the record continued over ETB
    // frames and the message being gathered.
    QByteArray m_inFrame;
    int m_expectedNumber = 1;
    QByteArray m_partialRecord;
    QList<QByteArray> m_inMessage;
};
