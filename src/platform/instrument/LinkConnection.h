#pragma once

#include <QEventLoop>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "components/EventChannel.h"
#include "components/InstrumentLink.h"

class InstrumentMessage;

// What the controller and the file transfer of one link share: the port, the channels, and the
// one request at a time that waits for the instrument's answer. Everything the instrument
// sends that answers no request is routed to the link channel (LinkEvent).
class LinkConnection : public ISubscriber, public std::enable_shared_from_this<LinkConnection>
{
public:
    ~LinkConnection() override;

    void SetPort(std::shared_ptr<InstrumentPort> port);
    void SetErrorChannel(std::shared_ptr<EventChannel> channel);
    void SetLinkChannel(std::shared_ptr<EventChannel> channel);
    bool HasPort() const { return m_port != nullptr; }
    // Raises InstrumentLinkError::NoPort before SetPort and after Close.
    InstrumentPort &Port() const;
    // Sent to the instrument when a port is set; its answer is waited for there.
    void KeepTransferMode(qint32 nMode) { m_pendingMode = nMode; }
    void Close();

    // Sends sLine and waits up to nTimeoutMs for a line whose first word is one of answers;
    // gives nothing when none came in time. Raises InstrumentLinkError::NoPort, Busy (another
    // request is waiting) or PortFailed.
    std::optional<QString> Request(const QString &sLine, const QStringList &answers,
                                   int nTimeoutMs);
    // As Request, but no answer raises InstrumentLinkError::NoAnswer naming sWhat.
    QString RequireAnswer(const QString &sLine, const QStringList &answers, int nTimeoutMs,
                          const QString &sWhat);

    void Publish(qint32 lEventID, const QVariant &vData) const;

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

private:
    void LeavePort();
    void SendPendingMode();
    void Route(const QString &sLine);
    void RouteServiceMessage(const InstrumentMessage &message);
    void ReportEntriesRunAgain(const QStringList &entries) const;
    void Report(qint32 lNumber, const QString &sAddition) const;
    void EndWait(std::optional<QString> failure);

    std::shared_ptr<InstrumentPort> m_port;
    std::shared_ptr<EventChannel> m_portChannel;
    qint32 m_lineCookie = 0;
    qint32 m_failureCookie = 0;
    qint32 m_droppedCookie = 0;
    qint32 m_runAgainCookie = 0;
    std::shared_ptr<EventChannel> m_errorChannel;
    std::shared_ptr<EventChannel> m_linkChannel;
    std::optional<qint32> m_pendingMode;

    // The request that waits, while it waits.
    QEventLoop *m_wait = nullptr;
    QStringList m_expected;
    std::optional<QString> m_answer;
    std::optional<QString> m_failure;
};
