#include "platform/services/ErrorMonitorClass.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/EventLog.h"
#include "components/StoreErrors.h"
#include "platform/services/ErrorMonitorRating.h"

#include <limits>
#include <utility>

namespace {

// An alarm reaches the screens even where the display formats cannot be had.
QString ShownTime(const QDateTime &time)
{
    try {
        return DisplayText().DateTime(time);
    } catch (const ComError &) {
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

void WriteToEventLog(const QString &text)
{
    try {
        New<EventLog>()->WriteError(text);
    } catch (const ComError &) {
        qWarning("%s", qUtf8Printable(text));
    }
}

// The number as a reporter may have put it: a signed or an unsigned 32-bit value.
std::optional<qint32> NumberOf(const QVariantMap &record)
{
    const auto found = record.constFind(QStringLiteral("Number"));
    if (found == record.constEnd())
        return std::nullopt;
    bool ok = false;
    const qint64 value = found->toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<qint32>(static_cast<quint32>(value));
}

} // namespace

ErrorMonitorClass::ErrorMonitorClass() : m_aside(EventsKeptAside::Kept())
{
    // Before the disk may fill: what the store cannot take when this monitor stops goes there.
    EventsKeptAside::SetRoomAside();
    m_keepRetry.setInterval(KeepRetryMs);
    QObject::connect(&m_keepRetry, &QTimer::timeout, [this] {
        if (keepWaiting())
            m_keepRetry.stop();
    });
}

void ErrorMonitorClass::SetErrorsDBPath(const QString &sPath)
{
    m_errorsPath = sPath;
    loadTable();
}

void ErrorMonitorClass::SetLanguageDBPath(const QString &sPath)
{
    m_languagePath = sPath;
    loadTable();
}

void ErrorMonitorClass::SetInputChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_input = std::move(objChannel);
}

void ErrorMonitorClass::SetOutputChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_output = std::move(objChannel);
}

void ErrorMonitorClass::SetLanguageName(const QString &sLanguage)
{
    m_language = sLanguage;
}

void ErrorMonitorClass::SetUserID(const QString &sUserID)
{
    m_userID = sUserID;
}

bool ErrorMonitorClass::OnPublisherEvent(qint32 /*lEventID*/, const QVariant &vData)
{
    if (m_stopped)
        return true;
    const SessionEventRecord record = rate(vData);
    // Shown before it is written, so the operator never waits for the disk. A record reported
    // while this one is shown (by a screen whose handling failed) queues behind it: the records
    // are kept in the order they were reported.
    m_pending.append(record);
    const qint32 displayEvent = DisplayEventFor(record.Level, record.Fatal);
    if (displayEvent != 0)
        publish(record, displayEvent);
    bool kept = true;
    while (!m_stopped && !m_pending.isEmpty())
        kept = keep(m_pending.takeFirst()) && kept;
    return kept;
}

void ErrorMonitorClass::Stop()
{
    m_stopped = true;
    m_pending.clear();
    m_keepRetry.stop();
    // A stop must not wait for a lock: the system gives a stop little time.
    keepWaiting();
    QList<EventsKeptAside::Event> aside;
    for (const SessionEventRecord &record : std::exchange(m_waiting, {}))
        aside.append({record.DateTime, record.Number, record.Source, record.AdditionalString,
                      record.UserID});
    QString problem;
    if (!aside.isEmpty() && !EventsKeptAside::Keep(aside, &problem)) {
        for (const EventsKeptAside::Event &event : aside)
            WriteToEventLog(QStringLiteral("Error monitor: error %1 could not be kept (the "
                                           "database took no writes, and %2): %3 %4")
                                .arg(event.number)
                                .arg(problem, event.source, event.addition));
    }
    m_input.reset();
    m_output.reset();
    m_store.reset();
}

void ErrorMonitorClass::loadTable()
{
    QStringList problems;
    m_table = ErrorMonitorTable::Load(m_errorsPath, m_languagePath, &problems);
    if (!problems.isEmpty())
        WriteToEventLog(
            QStringLiteral("Error monitor: %1").arg(problems.join(QLatin1String("; "))));
}

SessionEventRecord ErrorMonitorClass::rate(const QVariant &vData) const
{
    const QVariantMap data = vData.toMap();
    const std::optional<qint32> number = NumberOf(data);
    const ErrorMonitorRating rating = RateError(number, m_table, m_language);
    SessionEventRecord record;
    record.DateTime = QDateTime::currentDateTime();
    record.Number = number.value_or(0);
    record.Code = AppErrorCode(record.Number);
    record.Message = rating.message;
    record.Source = data.value(QStringLiteral("Source")).toString();
    record.AdditionalString =
        data.value(QStringLiteral("AdditionalString")).toString().left(MaxAdditionLength);
    record.UserID = m_userID;
    record.Level = rating.level;
    record.SeverityLevel = rating.severity;
    record.Fatal = rating.fatal;
    return record;
}

SessionEventStore &ErrorMonitorClass::store()
{
    if (!m_store)
        m_store = New<SessionEventStore>();
    return *m_store;
}

SessionEventRecord ErrorMonitorClass::rate(const EventsKeptAside::Event &event) const
{
    SessionEventRecord record =
        rate(QVariantMap{{QStringLiteral("Number"), event.number},
                         {QStringLiteral("Source"), event.source},
                         {QStringLiteral("AdditionalString"), event.addition}});
    record.DateTime = event.time;
    record.UserID = event.userID;
    return record;
}

QList<SessionEventRecord> ErrorMonitorClass::NotYetKept() const
{
    QList<SessionEventRecord> records;
    for (const EventsKeptAside::Event &event : m_aside)
        records.append(rate(event));
    records.append(m_waiting);
    return records;
}

// The monitor runs where the screens and the instrument's line are handled, so no try waits for
// another program's lock: a record the store does not take at once waits, and behind it every
// record reported after it, so that they are kept in the order they came.
bool ErrorMonitorClass::keep(const SessionEventRecord &record)
{
    if (!m_waiting.isEmpty() || !m_aside.isEmpty()) {
        m_waiting.append(record);
        if (!m_keepRetry.isActive() && !keepWaiting())
            m_keepRetry.start();
        return true;
    }
    try {
        if (keepNow(record))
            return true;
        m_waiting.append(record);
        m_keepRetry.start();
        return true;
    } catch (const ComError &error) {
        WriteToEventLog(QStringLiteral("Error monitor: error %1 could not be kept (%2).")
                            .arg(record.Number)
                            .arg(error.description()));
        return false;
    }
}

bool ErrorMonitorClass::keepNow(const SessionEventRecord &record)
{
    try {
        store().AddWithoutWaiting(record);
        return true;
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number()))
            return false;
        throw;
    }
}

// The records kept aside are let go of only once all are in the store: a stop part way keeps
// them all for the next monitor, which keeps again those the store took already.
bool ErrorMonitorClass::keepWaiting()
{
    while (!m_aside.isEmpty() || !m_waiting.isEmpty()) {
        const bool aside = !m_aside.isEmpty();
        const SessionEventRecord next = aside ? rate(m_aside.constFirst()) : m_waiting.constFirst();
        try {
            if (!keepNow(next))
                return false;
        } catch (const ComError &error) {
            WriteToEventLog(QStringLiteral("Error monitor: error %1 could not be kept (%2).")
                                .arg(next.Number)
                                .arg(error.description()));
        }
        if (!aside) {
            m_waiting.removeFirst();
            continue;
        }
        m_aside.removeFirst();
        if (m_aside.isEmpty())
            EventsKeptAside::Clear();
    }
    return true;
}

void ErrorMonitorClass::publish(const SessionEventRecord &record, qint32 eventID) const
{
    if (!m_output)
        return;
    const QVariantMap shown = {
        {QStringLiteral("Number"), record.Number},
        {QStringLiteral("Message"), record.Message},
        {QStringLiteral("DateTime"), ShownTime(record.DateTime)},
        {QStringLiteral("AdditionalString"), record.AdditionalString},
        {QStringLiteral("SeverityLevel"), record.SeverityLevel},
    };
    m_output->Publish(eventID, shown);
}
