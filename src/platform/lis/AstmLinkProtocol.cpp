#include "platform/lis/AstmLinkProtocol.h"

#include "components/LISLink.h"
#include "platform/lis/AstmFrame.h"

using namespace AstmFrame;

namespace {

// A frame longer than this is noise: the receiver stops gathering and refuses it.
constexpr qsizetype MaxGathered = MaxFrame + 16;

} // namespace

AstmLinkProtocol::AstmLinkProtocol(Observer &observer, Timings timings)
    : m_observer(observer), m_timings(timings)
{}

void AstmLinkProtocol::Queue(quint64 nMessageID, const QList<QByteArray> &records, qint64 nowMs)
{
    m_queue.push_back({nMessageID, records});
    StartIfReady(nowMs);
}

void AstmLinkProtocol::Withdraw(quint64 nMessageID)
{
    const bool begun = m_state == State::Sending || m_state == State::Establishing;
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->id == nMessageID && !(begun && it == m_queue.begin())) {
            m_queue.erase(it);
            return;
        }
    }
}

void AstmLinkProtocol::StartIfReady(qint64 nowMs)
{
    if (m_state != State::Neutral || m_queue.empty() || m_finishing)
        return;
    m_observer.Write(QByteArray(1, ENQ));
    m_state = State::Establishing;
    m_deadline = nowMs + m_timings.replyMs;
}

void AstmLinkProtocol::SendFrame(qint64 nowMs)
{
    m_observer.Write(m_frames[m_frameIndex]);
    m_deadline = nowMs + m_timings.replyMs;
}

void AstmLinkProtocol::LineOpened(qint64 nowMs)
{
    m_state = State::Neutral;
    StartIfReady(nowMs);
}

void AstmLinkProtocol::Receive(QByteArrayView bytes, qint64 nowMs)
{
    // Bytes read together were on the line together: once one of them has answered the ENQ or
    // frame outstanding, the rest came before the next one went out and answer nothing. Taken
    // for an answer, a late ACK would send a frame before the host had taken the one before, and
    // from then on every answer would be taken for the frame after its own: a NAK of a
    // message's last frame would count the message as sent.
    m_answered = false;
    for (const char c : bytes) {
        switch (m_state) {
        case State::Establishing:
        case State::Sending:
            if (!m_answered)
                OnSenderByte(c, nowMs);
            break;
        case State::Receiving:
            OnReceiverByte(c, nowMs);
            break;
        case State::Neutral:
        case State::Waiting:
            OnNeutralByte(c, nowMs);
            break;
        }
    }
}

void AstmLinkProtocol::OnNeutralByte(char c, qint64 nowMs)
{
    if (c != ENQ)
        return; // Between transfers anything but ENQ is line noise.
    m_observer.Write(QByteArray(1, ACK));
    m_state = State::Receiving;
    m_deadline = nowMs + m_timings.receiveMs;
    m_inFrame.clear();
    m_expectedNumber = 1;
    m_partialRecord.clear();
    m_inMessage.clear();
}

void AstmLinkProtocol::OnSenderByte(char c, qint64 nowMs)
{
    if (m_state == State::Establishing) {
        m_answered = c == ACK || c == NAK || c == ENQ;
        if (c == ACK) {
            m_frames = Split(m_queue.front().records);
            m_frameIndex = 0;
            m_frameNumber = 1;
            m_retries = 0;
            m_interruptAsked = false;
            m_state = State::Sending;
            SendFrame(nowMs);
        } else if (c == NAK) {
            m_observer.Note(LISLinkError::HostBusy, QStringLiteral("host busy (NAK to ENQ)"));
            WaitUntil(nowMs + m_timings.busyMs);
        } else if (c == ENQ) {
            // Contention: the instrument side has priority. The host holds back; we bid again.
            m_observer.Note(LISLinkError::Contention,
                            QStringLiteral("contention: both sent ENQ; bidding again"));
            WaitUntil(nowMs + m_timings.contentionMs);
        }
        return;
    }
    // Sending: any character answers the frame out. EOT asks us to stop soon; the frame itself
    // was taken.
    m_answered = true;
    if (c == ACK || c == EOT) {
        m_interruptAsked = m_interruptAsked || c == EOT;
        m_retries = 0;
        ++m_frameIndex;
        if (m_frameIndex < m_frames.size() && m_finishing) {
            Terminate(QStringLiteral("line closing"), nowMs);
            return;
        }
        if (m_frameIndex < m_frames.size()) {
            SendFrame(nowMs);
            return;
        }
        const quint64 id = m_queue.front().id;
        m_queue.pop_front();
        if (!m_queue.empty() && !m_interruptAsked && !m_finishing) {
            m_frameNumber = (m_frameNumber + static_cast<int>(m_frames.size())) % 8;
            m_frames = Split(m_queue.front().records, m_frameNumber);
            m_frameIndex = 0;
            SendFrame(nowMs);
        } else {
            m_observer.Write(QByteArray(1, EOT));
            m_state = State::Neutral;
        }
        // Recording it as sent, which waits on the disk, overlaps the next frame on the wire.
        m_observer.Sent(id);
        StartIfReady(nowMs);
        return;
    }
    // A NAK or any other character: the frame goes again, at most MaxRetries times.
    if (++m_retries >= MaxRetries) {
        Terminate(QStringLiteral("frame refused %1 times").arg(MaxRetries), nowMs);
        return;
    }
    m_observer.Note(LISLinkError::FrameSentAgain,
                    QStringLiteral("frame refused, sending it again"));
    SendFrame(nowMs);
}

void AstmLinkProtocol::OnReceiverByte(char c, qint64 nowMs)
{
    if (m_inFrame.isEmpty()) {
        if (c == EOT) {
            EndReceiving(0, QString());
            StartIfReady(nowMs);
        } else if (c == STX) {
            m_inFrame.append(c);
        }
        return; // Anything else between frames is noise.
    }
    m_inFrame.append(c);
    if (c == LF)
        AcceptFrame(nowMs);
    else if (m_inFrame.size() > MaxGathered) {
        m_inFrame.clear();
        RefuseFrame(QStringLiteral("longer than %1 characters").arg(MaxFrame));
    }
}

void AstmLinkProtocol::AcceptFrame(qint64 nowMs)
{
    const QByteArray frame = std::exchange(m_inFrame, {});
    m_deadline = nowMs + m_timings.receiveMs;
    const auto parsed = Parse(frame);
    if (const auto *reason = std::get_if<QString>(&parsed)) {
        RefuseFrame(*reason);
        return;
    }
    const Parsed &ok = std::get<Parsed>(parsed);
    if (ok.number == (m_expectedNumber + 7) % 8) {
        // Our ACK to it was lost: the host sent it again.
        m_observer.Write(QByteArray(1, ACK));
        return;
    }
    if (ok.number != m_expectedNumber) {
        RefuseFrame(QStringLiteral("number %1, expected %2").arg(ok.number).arg(m_expectedNumber));
        return;
    }
    m_expectedNumber = (m_expectedNumber + 1) % 8;
    m_observer.Write(QByteArray(1, ACK));
    m_partialRecord.append(ok.text);
    if (ok.last)
        AcceptRecords(std::exchange(m_partialRecord, {}));
}

void AstmLinkProtocol::RefuseFrame(const QString &sReason)
{
    m_observer.Note(LISLinkError::FrameRefused, QStringLiteral("frame refused: ") + sReason);
    m_observer.Write(QByteArray(1, NAK));
}

void AstmLinkProtocol::AcceptRecords(const QByteArray &text)
{
    for (const QByteArray &record : text.split(CR)) {
        if (record.isEmpty())
            continue;
        if (record.front() == 'H') {
            if (!m_inMessage.isEmpty())
                m_observer.Note(LISLinkError::MessageDropped,
                                QStringLiteral("message without terminator dropped"));
            m_inMessage = {record};
        } else if (m_inMessage.isEmpty()) {
            m_observer.Note(LISLinkError::MessageDropped,
                            QStringLiteral("record before any header refused"));
        } else if (record.front() == 'L') {
            m_inMessage.append(record);
            m_observer.Received(std::exchange(m_inMessage, {}));
        } else {
            m_inMessage.append(record);
        }
    }
}

void AstmLinkProtocol::EndReceiving(qint32 lNumber, const QString &sReason)
{
    if (!sReason.isEmpty())
        m_observer.Note(lNumber, sReason);
    if (!m_inMessage.isEmpty() || !m_partialRecord.isEmpty())
        m_observer.Note(LISLinkError::MessageDropped,
                        QStringLiteral("message without terminator dropped"));
    m_inMessage.clear();
    m_partialRecord.clear();
    m_inFrame.clear();
    m_state = State::Neutral;
}

void AstmLinkProtocol::Terminate(const QString &sReason, qint64 nowMs)
{
    m_observer.Note(LISLinkError::TransferEnded, QStringLiteral("transfer ended: ") + sReason);
    m_observer.Write(QByteArray(1, EOT));
    WaitUntil(nowMs + m_timings.busyMs);
}

void AstmLinkProtocol::WaitUntil(qint64 untilMs)
{
    m_state = State::Waiting;
    m_deadline = untilMs;
}

void AstmLinkProtocol::Tick(qint64 nowMs)
{
    if (m_state == State::Neutral) {
        StartIfReady(nowMs);
        return;
    }
    if (nowMs < m_deadline)
        return;
    switch (m_state) {
    case State::Establishing:
        Terminate(QStringLiteral("no answer to ENQ"), nowMs);
        break;
    case State::Sending:
        Terminate(QStringLiteral("no answer to a frame"), nowMs);
        break;
    case State::Receiving:
        EndReceiving(LISLinkError::MessageDropped,
                     QStringLiteral("no frame from the host in time"));
        StartIfReady(nowMs);
        break;
    case State::Waiting:
        m_state = State::Neutral;
        StartIfReady(nowMs);
        break;
    case State::Neutral:
        break;
    }
}

void AstmLinkProtocol::LineLost(qint64 nowMs)
{
    if (m_state == State::Receiving)
        EndReceiving(LISLinkError::LineLost, QStringLiteral("line lost while receiving"));
    else if (m_state == State::Sending || m_state == State::Establishing)
        m_observer.Note(LISLinkError::LineLost, QStringLiteral("line lost while sending"));
    m_inFrame.clear();
    WaitUntil(nowMs + m_timings.busyMs);
}
