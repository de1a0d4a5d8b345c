/*
 * Holds one port's subscriptions and turns what arrives on it into answers, reports and link
 * events. Request sends a line and runs a local event loop. The loop ends when OnPublisherEvent
 * sees an expected keyword, when a port failure or Close ends the wait, or when the timer fires.
 * m_wait, m_expected, m_answer and m_failure are the state of that one wait. Lines that answer
 * nothing go through Route to the link channel, and problems are reported on the error channel.
 */
#include "platform/instrument/LinkConnection.h"

#include <QScopeGuard>
#include <QTimer>
#include <QVariantMap>

#include "platform/instrument/ErrorChannelReport.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/MessageQuote.h"

namespace {

// The source that every report and raised error in this file names.
const QString Source = QStringLiteral("InstrumentController");

// Answers that come after their request gave up are dropped.
const QStringList Answers = {"READY", "BUSY", "ACK", "NAK"};

// The instrument answers a mode at once; a port that is set waits no longer for it.
constexpr int PendingModeTimeoutMs = 5000;

// Pairs a service message keyword with the link event its first argument is published under.
struct ServiceEvent
{
    const char *keyword;
    qint32 eventID;
};

// A parsed message whose keyword is not listed here is handled by RouteServiceMessage as an ERROR
// message.
constexpr ServiceEvent ServiceEvents[] = {
    {"MSG", LinkEvent::ServiceText},
    {"STARTED", LinkEvent::ServiceProgramStarted},
    {"STOPPED", LinkEvent::ServiceProgramStopped},
    {"DONE", LinkEvent::ServiceProgramDone},
};

} // namespace

LinkConnection::~LinkConnection()
{
    // Unsubscribes, so the port channel is not left holding this object as a subscriber.
    LeavePort();
}

void LinkConnection::SetPort(std::shared_ptr<InstrumentPort> port)
{
    // The old port's subscriptions go first, so its events no longer reach this link.
    LeavePort();
    m_port = std::move(port);
    // A null port only clears the link; HasPort is then false.
    if (!m_port)
        return;
    m_portChannel = m_port->Channel();
    // On a port without a channel, no line, failure or drop arrives here, so a request can end
    // only by its timer or by Close.
    if (m_portChannel) {
        m_lineCookie = m_portChannel->Subscribe(PortEvent::LineReceived, this);
        m_failureCookie = m_portChannel->Subscribe(PortEvent::Failure, this);
        m_droppedCookie = m_portChannel->Subscribe(PortEvent::LineDropped, this);
        m_runAgainCookie = m_portChannel->Subscribe(PortEvent::EntriesRunAgain, this);
    }
    // A kept mode is sent only to an open port; on a closed one it stays kept for a later SetPort.
    if (m_pendingMode && m_port->IsOpen())
        SendPendingMode();
}

void LinkConnection::SendPendingMode()
{
    const qint32 mode = *m_pendingMode;
    // Reset before the request, so the mode is sent at most once, even when the request fails or
    // throws.
    m_pendingMode.reset();
    // The answer is waited for here: left on the line, it would be taken for the answer to
    // whatever is asked next.
    try {
        const std::optional<QString> answer =
            Request(QStringLiteral("MODE %1").arg(mode),
                    {QStringLiteral("ACK"), QStringLiteral("NAK")}, PendingModeTimeoutMs);
        // NAK and no answer within 5000 ms are both reported as NoAnswer; nothing is raised out of
        // SetPort.
        if (!answer || answer->trimmed() != QLatin1String("ACK"))
            Report(InstrumentLinkError::NoAnswer,
                   QStringLiteral("The instrument did not take transfer mode %1.").arg(mode));
    } catch (const ComError &error) {
        // Busy or PortFailed from Request also end in a report rather than escaping SetPort.
        Report(error.number(), error.description());
    }
}

void LinkConnection::SetErrorChannel(std::shared_ptr<EventChannel> channel)
{
    m_errorChannel = std::move(channel);
}

void LinkConnection::SetLinkChannel(std::shared_ptr<EventChannel> channel)
{
    m_linkChannel = std::move(channel);
}

InstrumentPort &LinkConnection::Port() const
{
    if (!m_port)
        throw ComError(InstrumentLinkError::NoPort, Source,
                       QStringLiteral("The instrument link has no port."));
    return *m_port;
}

void LinkConnection::Close()
{
    LeavePort();
    // The channels are dropped too, so Publish after Close sends nothing.
    m_linkChannel.reset();
    m_errorChannel.reset();
    // A request waiting in its loop then returns by raising PortFailed with this text.
    EndWait(QStringLiteral("The instrument link was closed."));
}

void LinkConnection::LeavePort()
{
    if (m_portChannel) {
        m_portChannel->Unsubscribe(PortEvent::LineReceived, m_lineCookie);
        m_portChannel->Unsubscribe(PortEvent::Failure, m_failureCookie);
        m_portChannel->Unsubscribe(PortEvent::LineDropped, m_droppedCookie);
        m_portChannel->Unsubscribe(PortEvent::EntriesRunAgain, m_runAgainCookie);
    }
    m_portChannel.reset();
    m_port.reset();
}

std::optional<QString> LinkConnection::Request(const QString &sLine, const QStringList &answers,
                                               int nTimeoutMs)
{
    // Only one request waits at a time; a nested call from an event handler during the loop is
    // refused.
    if (m_wait)
        throw ComError(InstrumentLinkError::Busy, Source,
                       QStringLiteral("The instrument link is waiting for another answer."));
    InstrumentPort &port = Port();
    // Whoever handles an event during the wait may release the link's last owner.
    const std::shared_ptr<LinkConnection> keepAlive = shared_from_this();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Set before Send, so an answer delivered during Send itself is caught and the loop is
    // skipped.
    m_wait = &loop;
    m_expected = answers;
    m_answer.reset();
    m_failure.reset();
    // Clears m_wait on every exit, the throw below included, so the next request is not refused as
    // Busy.
    const auto done = qScopeGuard([this] { m_wait = nullptr; });
    port.Send(sLine);
    if (!m_answer && !m_failure) {
        timer.start(nTimeoutMs);
        // Returns on an expected answer, on EndWait (a failure or Close), or when the timer fires
        // with neither set.
        loop.exec();
    }
    // A failure outranks an answer taken in the same wait.
    if (m_failure)
        throw ComError(InstrumentLinkError::PortFailed, Source, *m_failure);
    return m_answer;
}

QString LinkConnection::RequireAnswer(const QString &sLine, const QStringList &answers,
                                      int nTimeoutMs, const QString &sWhat)
{
    const std::optional<QString> answer = Request(sLine, answers, nTimeoutMs);
    // For example, a service command left unanswered for 5000 ms raises NoAnswer ending "within
    // 5000 ms.".
    if (!answer)
        throw ComError(InstrumentLinkError::NoAnswer, Source,
                       QStringLiteral("The instrument did not answer %1 within %2 ms.")
                           .arg(sWhat)
                           .arg(nTimeoutMs));
    return *answer;
}

void LinkConnection::Publish(qint32 lEventID, const QVariant &vData) const
{
    // Without a link channel the event is dropped.
    if (m_linkChannel)
        m_linkChannel->Publish(lEventID, vData);
}

bool LinkConnection::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    const QString text = vData.toString();
    // A port failure is reported and, while a request waits, ends it with the failure's text.
    if (lEventID == PortEvent::Failure) {
        Report(InstrumentLinkError::PortFailed, text);
        EndWait(text);
    } else if (lEventID == PortEvent::LineDropped) {
        Report(InstrumentLinkError::MessageNotUnderstood, text);
    } else if (lEventID == PortEvent::EntriesRunAgain) {
        ReportEntriesRunAgain(vData.toStringList());
    } else if (lEventID == PortEvent::LineReceived) {
        // Noise on the line is no answer and no message, whatever words it holds.
        if (const std::optional<QString> problem = InstrumentMessage::CharacterProblem(text)) {
            Report(InstrumentLinkError::MessageNotUnderstood,
                   MessageQuote::Refusal(text, *problem));
        } else if (m_wait && m_expected.contains(InstrumentMessage::KeywordOf(text))) {
            m_answer = text;
            m_wait->quit();
        } else {
            Route(text);
        }
    }
    // Every event is taken as handled.
    return true;
}

void LinkConnection::EndWait(std::optional<QString> failure)
{
    // Without a waiting request there is nothing to end, and m_failure is left as it is.
    if (!m_wait)
        return;
    m_failure = std::move(failure);
    m_wait->quit();
}

void LinkConnection::Route(const QString &sLine)
{
    const QString keyword = InstrumentMessage::KeywordOf(sLine);
    const std::optional<InstrumentMessage::Route> route = InstrumentMessage::RouteOf(keyword);
    if (!route) {
        // Any other keyword without a route is reported as not understood, quoting the keyword.
        if (!Answers.contains(keyword))
            Report(InstrumentLinkError::MessageNotUnderstood,
                   MessageQuote::Refusal(sLine, QStringLiteral("There is no message %1.")
                                                    .arg(MessageQuote::Value(keyword))));
        return;
    }
    // Status lines go to the link channel unparsed, as the whole line.
    if (*route == InstrumentMessage::Route::Status) {
        Publish(LinkEvent::InstrumentStatus, sLine);
        return;
    }
    try {
        // A ComError from Parse becomes a report instead of leaving the event handler.
        RouteServiceMessage(InstrumentMessage::Parse(sLine));
    } catch (const ComError &error) {
        Report(InstrumentLinkError::MessageNotUnderstood,
               MessageQuote::Refusal(sLine, error.description()));
    }
}

void LinkConnection::RouteServiceMessage(const InstrumentMessage &message)
{
    // For example, STARTED publishes ServiceProgramStarted carrying its first argument.
    for (const ServiceEvent &event : ServiceEvents) {
        if (message.Keyword() == QLatin1String(event.keyword)) {
            Publish(event.eventID, message.Arg(0));
            return;
        }
    }
    // ERROR <code> <text>
    Publish(LinkEvent::InstrumentFault, QVariantMap{{QStringLiteral("Code"), message.IntArg(0)},
                                                    {QStringLiteral("Text"), message.Arg(1)}});
    // A fault is both published as a Code and Text map and reported as "<code> <text>".
    Report(InstrumentLinkError::InstrumentFault,
           QStringLiteral("%1 %2").arg(message.IntArg(0)).arg(message.Arg(1)));
}

// The count first: the report is cut at 255 characters.
void LinkConnection::ReportEntriesRunAgain(const QStringList &entries) const
{
    // The error list's message says what happened; the addition names the entries.
    Report(InstrumentLinkError::EntriesRunAgain,
           QStringLiteral("%1 %2: %3.")
               .arg(entries.size())
               .arg(entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
               .arg(entries.join(QStringLiteral(", "))));
}

void LinkConnection::Report(qint32 lNumber, const QString &sAddition) const
{
    // m_errorChannel may be null before SetErrorChannel and after Close; it is passed on as it is.
    ReportToErrorChannel(m_errorChannel, lNumber, Source, sAddition);
}
