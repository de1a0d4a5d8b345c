#pragma once

#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "platform/services/ErrorMonitorTable.h"

// The error monitor: every record that arrives on its input channel is rated by the table,
// published on the output channel for the error screens (ErrorDisplayEvent) unless it is only a
// session event, and kept in the session event store.
class ErrorMonitorClass final : public ErrorMonitor, public ISubscriber
{
public:
    // The longest addition kept and shown, as ReportError cuts it.
    static constexpr qsizetype MaxAdditionLength = 255;

    void SetErrorsDBPath(const QString &sPath) override;
    void SetLanguageDBPath(const QString &sPath) override;
    void SetInputChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetOutputChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetLanguageName(const QString &sLanguage) override;
    void SetUserID(const QString &sUserID) override;
    ISubscriber *Subscriber() override { return this; }

    // Returns false when the record could not be kept; it is published all the same.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    // Lets go of the channels and the store: a stopped monitor keeps and shows nothing.
    void Stop();

private:
    void loadTable();
    SessionEventRecord rate(const QVariant &vData) const;
    bool keep(const SessionEventRecord &record);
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
    bool m_stopped = false;
};
