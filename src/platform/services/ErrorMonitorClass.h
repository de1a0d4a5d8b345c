#pragma once

#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/services/ErrorMonitorTable.h"

#include <QTimer>

// The error monitor: every record that arrives on its input channel is rated by the table,
// published on the output channel for the error screens (ErrorDisplayEvent) unless it is only a
// session event, and kept in the session event store. While the store takes no writes for a
// passing cause (another program's lock, a full disk) the records wait, in the order they came,
// and are kept as soon as it takes writes again, so that the session event log misses none of
// what was reported meanwhile (the very reports that the store takes no writes among them). No
// write waits for another program's lock: the screens and the instrument's line are handled on
// the same thread. The records the store has still not taken when the monitor stops are kept
// aside (EventsKeptAside), with the events the program reported after the monitor stopped; the
// next monitor keeps those first, in order, before its own.
class ErrorMonitorClass final : public ErrorMonitor, public ISubscriber
{
public:
    ErrorMonitorClass();

    // The longest addition kept and shown, as ReportError cuts it.
    static constexpr qsizetype MaxAdditionLength = 255;
    // How often records that wait for the store are tried again.
    static constexpr int KeepRetryMs = 1000;

    void SetErrorsDBPath(const QString &sPath) override;
    void SetLanguageDBPath(const QString &sPath) override;
    void SetInputChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetOutputChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetLanguageName(const QString &sLanguage) override;
    void SetUserID(const QString &sUserID) override;
    ISubscriber *Subscriber() override { return this; }

    // Returns false when the record could not be kept; it is published all the same.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    // Lets go of the channels and the store: a stopped monitor keeps and shows nothing. The
    // records that still wait are tried once more, without waiting for a lock; those the store
    // still does not take are kept aside for the next monitor, or, where even that fails, go to
    // the system's log.
    void Stop();

    // The records reported but not in the store yet: those kept aside by an earlier monitor,
    // then those that wait, oldest first.
    QList<SessionEventRecord> NotYetKept() const;

private:
    void loadTable();
    SessionEventRecord rate(const QVariant &vData) const;
    SessionEventRecord rate(const EventsKeptAside::Event &event) const;
    bool keep(const SessionEventRecord &record);
    // Keeps the records kept aside, then the waiting ones, in order, without waiting for another
    // program's lock; false when the store still takes no writes. A record refused for good goes
    // to the system's log.
    bool keepWaiting();
    // Keeps the record now; false when the store takes no writes for a passing cause.
    bool keepNow(const SessionEventRecord &record);
    SessionEventStore &store();
    void publish(const SessionEventRecord &record, qint32 eventID) const;

    QString m_errorsPath;
    QString m_languagePath;
    QString m_language;
    QString m_userID;
    ErrorMonitorTable m_table;
    // Held so that the channel the core subscribed this monitor to lives as long as it does.
    std::shared_ptr<EventChannel> m_input;
    std::shared_ptr<EventChannel> m_output;
    std::shared_ptr<SessionEventStore> m_store;
    QList<SessionEventRecord> m_pending;
    // Records the store has not taken yet for a passing cause, in the order they came.
    QList<SessionEventRecord> m_waiting;
    // What an earlier monitor, or the program after it, kept aside: kept before any other.
    QList<EventsKeptAside::Event> m_aside;
    QTimer m_keepRetry;
    bool m_stopped = false;
};
