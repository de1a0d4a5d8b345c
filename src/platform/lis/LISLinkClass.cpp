/*
 * Connects the station's outbox of results and its host queries to the serial LIS line, and
 * reports outcomes on an event channel. Open reads the settings, builds an AstmSerialLink whose
 * callbacks lead back into OnSent, OnReceived, Publish and Notice, then queues the stored results.
 * Each outgoing message gets a fresh id; m_messages maps it to its result IDs and m_onLine holds
 * every result in flight, so a result is queued once until acknowledged. One host query at a time
 * sits in m_query. Stop forgets this bookkeeping, which QueueStored rebuilds from the outbox at
 * the next Open.
 */
#include "platform/lis/LISLinkClass.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/LISOutbox.h"

#include <QLoggingCategory>
#include <QVariant>

namespace {

Q_LOGGING_CATEGORY(lisLog, "tessaryn.lis")

// Values go to the host with a decimal point, whatever the display's number format.
constexpr qint32 PointNumberFormat = 1;

} // namespace

LISLinkClass::LISLinkClass(AstmLinkProtocol::Timings timings) : m_timings(timings) {}

LISLinkClass::~LISLinkClass()
{
    // Stop closes the line, which can block for up to the reply time while a frame out waits for
    // its answer.
    Stop();
}

// A station without an LIS line meets no notice at each start: only a line that is set and
// does not open is news.
void LISLinkClass::RegisterChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_channel = std::move(objChannel);
    const Settings settings = ReadSettings();
    if (settings.line.device.isEmpty()) {
        m_closed = {};
        return;
    }
    const QString failure = Open(settings);
    if (!failure.isEmpty())
        Notice(LISLinkError::PortNotOpened, failure);
}

void LISLinkClass::UnregisterChannel()
{
    Stop();
    m_channel.reset();
}

LISLinkClass::Settings LISLinkClass::ReadSettings()
{
    // The settings are read afresh on each call, so Start picks up changes made since the last
    // open.
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto lis = New<ConfigLISSettings>();
    lis->Attach(wrapper->Recordsets());
    Settings settings{{lis->SenderID(), lis->ReceiverID(), lis->Password()},
                      {lis->SerialPort(), lis->BaudRate(), lis->COMParameters()},
                      lis->Diagnostics()};
    lis->Close();
    return settings;
}

QString LISLinkClass::Start()
{
    return Open(ReadSettings());
}

QString LISLinkClass::Open(const Settings &settings)
{
    // Stopping first lets a second Open replace the earlier line rather than run beside it.
    Stop();
    m_ids = settings.ids;
    AstmSerialLink::Listener listener;
    // The link is owned by m_line and reset in Stop, which the destructor calls, so these
    // callbacks capturing this do not outlive the object.
    listener.sent = [this](quint64 id) {
        OnSent(id);
    };
    listener.received = [this](const QList<QByteArray> &records) {
        OnReceived(records);
    };
    listener.receiving = [this](bool receiving) {
        Publish(receiving ? LISEvent::ReceiveStarted : LISEvent::ReceiveEnded, {});
    };
    listener.notice = [this](qint32 number, const QString &text) {
        Notice(number, text);
    };
    // Left empty, the diagnostics function makes AstmSerialLink skip formatting every byte.
    if (settings.diagnostics)
        listener.diagnostics = [](const QString &text) {
            qCInfo(lisLog).noquote() << text;
        };
    m_line = std::make_unique<AstmSerialLink>(settings.line, std::move(listener), m_timings);
    const QString failure = m_line->Open();
    if (!failure.isEmpty()) {
        // Dropping the link also drops its reopen timer, so nothing retries until Start is called
        // again.
        m_line.reset();
        // An empty device gives NoPort, a set device that failed gives NotOpened; both keep the
        // reason text.
        m_closed = {settings.line.device.isEmpty() ? LISLineState::NoPort : LISLineState::NotOpened,
                    settings.line.device, failure};
        return failure;
    }
    // The outbox is only created once the line is open; QueueStored, OnSent and OnReceived rely on
    // it.
    m_outbox = New<LISOutbox>();
    QueueStored();
    return {};
}

void LISLinkClass::Stop()
{
    // Close lets a frame out get its answer first, so a message the host took whole is reported
    // sent before the maps below are cleared.
    if (m_line)
        m_line->Close();
    m_line.reset();
    // Results on the line stay unmarked in the outbox, so the next Open queues them again.
    m_messages.clear();
    m_onLine.clear();
    m_query.reset();
}

bool LISLinkClass::IsOpen() const
{
    return m_line && m_line->IsOpen();
}

LISLineState LISLinkClass::LineState() const
{
    if (!m_line)
        return m_closed;
    return {m_line->IsOpen() ? LISLineState::Open : LISLineState::Lost, m_line->Device(), {}};
}

void LISLinkClass::SendResults(const QList<qint32> &resultIDs)
{
    // Results are stored even with the line closed; they go out with the stored ones at the next
    // Open.
    New<LISOutbox>()->Enqueue(resultIDs);
    if (m_line)
        QueueStored();
}

void LISLinkClass::QueueStored()
{
    QList<LISResultItem> items = m_outbox->Queued(PointNumberFormat);
    // Results already on the line are skipped: with 7 and 8 in flight and the outbox giving 7, 8
    // and 9, only 9 is queued.
    items.removeIf([this](const LISResultItem &item) { return m_onLine.contains(item.resultID); });
    const QDateTime now = QDateTime::currentDateTime();
    // One call may give several messages; each gets its own id and its own entry in m_messages.
    for (const LISMessages::Outgoing &message : LISMessages::Results(items, m_ids, now)) {
        const quint64 id = m_nextMessageID++;
        m_messages.insert(id, message.resultIDs);
        for (const qint32 resultID : message.resultIDs)
            m_onLine.insert(resultID);
        m_line->Queue(id, message.records);
    }
}

void LISLinkClass::SendHostQuery(const QString &sAccession)
{
    if (!m_line)
        throw ComError(LISLinkError::NotOpen, QStringLiteral("LISLink::SendHostQuery"),
                       QStringLiteral("The LIS link is not open."));
    // Only one query is kept: an earlier one is withdrawn if it has not begun and forgotten either
    // way, so its answer is not reported.
    CancelHostQuery();
    const quint64 id = m_nextMessageID++;
    m_query = Query{sAccession, id};
    m_line->Queue(id, LISMessages::HostQuery(sAccession, m_ids, QDateTime::currentDateTime()));
}

void LISLinkClass::CancelHostQuery()
{
    // A query whose sending has begun is finished by the protocol, but with m_query reset its
    // acknowledgement finds no match and is ignored.
    if (m_query && m_line)
        m_line->Withdraw(m_query->messageID);
    m_query.reset();
}

void LISLinkClass::OnSent(quint64 nMessageID)
{
    // Acknowledgement of the query only marks it sent; its answer is the next message the host
    // sends.
    if (m_query && m_query->messageID == nMessageID) {
        m_query->sent = true;
        return;
    }
    const auto message = m_messages.constFind(nMessageID);
    // An id not in the map, such as one queued before the last Stop, is ignored.
    if (message == m_messages.constEnd())
        return;
    const QList<qint32> resultIDs = *message;
    m_messages.erase(message);
    // The results leave m_onLine before marking, so a failed mark does not leave them counted as
    // in flight.
    for (const qint32 resultID : resultIDs)
        m_onLine.remove(resultID);
    try {
        m_outbox->MarkSent(resultIDs);
    } catch (const ComError &error) {
        // The host has them; unmarked, they go again at the next start.
        Publish(LISEvent::Notice, StoreFailure(error).ToVariant());
        return;
    }
    QVariantList keys;
    for (const qint32 resultID : resultIDs)
        keys.append(resultID);
    Publish(LISEvent::ResultsSent, keys);
}

void LISLinkClass::OnReceived(const QList<QByteArray> &records)
{
    const LISMessages::Incoming incoming = LISMessages::Read(records);
    // Each refused record becomes a notice; the orders read from the rest are still stored.
    for (const QString &refusal : incoming.refusals)
        Notice(LISLinkError::RecordRefused, QStringLiteral("from the host: ") + refusal);
    try {
        // Orders are stored before AnswerQuery, so a HostOrder event refers to orders already in
        // the outbox.
        if (!incoming.orders.isEmpty())
            m_outbox->AddOrders(incoming.orders);
    } catch (const ComError &error) {
        // The orders are not stored. A query this answers failed; otherwise it is news.
        const bool answering = m_query && m_query->sent;
        m_query.reset();
        Publish(answering ? LISEvent::QueryError : LISEvent::Notice,
                StoreFailure(error).ToVariant());
        return;
    }
    AnswerQuery(incoming);
}

ErrorRecord LISLinkClass::StoreFailure(const ComError &error)
{
    return {error.number(), error.source() + QStringLiteral(" | LISLink"), error.description()};
}

// The host answers a query with the next message it sends once it has taken it: the orders of
// the accession, an error, or anything else, which says it has no order. A message that came
// before the query went out, or after it was cancelled, answers nothing.
void LISLinkClass::AnswerQuery(const LISMessages::Incoming &incoming)
{
    // A query not yet acknowledged means this message was sent before the host had it, so it
    // answers nothing.
    if (!m_query || !m_query->sent)
        return;
    const QString accession = m_query->accession;
    // The query is cleared before publishing, so exactly one message answers it.
    m_query.reset();
    // For a query on "A1", a message whose orders are all for "B2" publishes NoOrder, unless its
    // termination code is 'Q', which publishes QueryError.
    const bool ordered = std::any_of(
        incoming.orders.cbegin(), incoming.orders.cend(),
        [&accession](const LISOrderItem &order) { return order.accession == accession; });
    if (ordered)
        Publish(LISEvent::HostOrder, accession);
    else if (incoming.termination == 'Q')
        Publish(LISEvent::QueryError,
                ErrorRecord{LISLinkError::QueryRefused, QStringLiteral("LISLink"), accession}
                    .ToVariant());
    else
        Publish(LISEvent::NoOrder, accession);
}

void LISLinkClass::Publish(qint32 lEventID, const QVariant &vData) const
{
    // Without a channel, before RegisterChannel or after UnregisterChannel, events are dropped.
    if (m_channel)
        m_channel->Publish(lEventID, vData);
}

void LISLinkClass::Notice(qint32 lNumber, const QString &sText) const
{
    // Each notice both goes to the log as a warning and is published as an error record.
    qCWarning(lisLog).noquote() << sText;
    Publish(LISEvent::Notice, ErrorRecord{lNumber, QStringLiteral("LISLink"), sText}.ToVariant());
}
