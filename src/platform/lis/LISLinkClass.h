#pragma once

#include "components/ErrorMonitor.h"
#include "components/LISLink.h"
#include "platform/lis/AstmSerialLink.h"
#include "platform/lis/LISMessages.h"

#include <QHash>
#include <QSet>
#include <optional>

class LISOutbox;

// The process's link to the LIS: the serial line of the LIS settings, the results queued in the
// store, the host query, and the orders and events that come back.
class LISLinkClass final : public LISLink
{
public:
    explicit LISLinkClass(AstmLinkProtocol::Timings timings = {});
    ~LISLinkClass() override;

    void RegisterChannel(std::shared_ptr<EventChannel> objChannel) override;
    void UnregisterChannel() override;

    QString Start() override;
    void Stop() override;
    bool IsOpen() const override;
    LISLineState LineState() const override;

    void SendResults(const QList<qint32> &resultIDs) override;
    void SendHostQuery(const QString &sAccession) override;
    bool QueryPending() const override { return m_query.has_value(); }
    void CancelHostQuery() override;

    std::shared_ptr<EventChannel> Channel() const { return m_channel; }

private:
    struct Settings
    {
        AstmRecords::HeaderIDs ids;
        AstmSerialLink::Line line;
        bool diagnostics = false;
    };
    static Settings ReadSettings();
    QString Open(const Settings &settings);
    void QueueStored();
    void OnSent(quint64 nMessageID);
    void OnReceived(const QList<QByteArray> &records);
    void AnswerQuery(const LISMessages::Incoming &incoming);
    void Publish(qint32 lEventID, const QVariant &vData) const;
    void Notice(qint32 lNumber, const QString &sText) const;
    // A store failure on the line's own events, which have no caller to take it: reported.
    static ErrorRecord StoreFailure(const ComError &error);

    struct Query
    {
        QString accession;
        quint64 messageID;
        // The host has taken the query: the next message it sends is the answer.
        bool sent = false;
    };

    AstmLinkProtocol::Timings m_timings;
    std::shared_ptr<EventChannel> m_channel;
    std::shared_ptr<LISOutbox> m_outbox;
    std::unique_ptr<AstmSerialLink> m_line;
    // Why there is no line, while there is none.
    LISLineState m_closed;
    AstmRecords::HeaderIDs m_ids;
    quint64 m_nextMessageID = 1;
    // The results of each message on the line, and all of them, so none is queued twice.
    QHash<quint64, QList<qint32>> m_messages;
    QSet<qint32> m_onLine;
    std::optional<Query> m_query;
};
