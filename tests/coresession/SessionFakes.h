#pragma once

#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/LinkFactory.h"

#include <QList>
#include <QString>
#include <memory>

// Everything reported, in the order it arrived: at the error monitor (through channel 1) or
// in the event log.
struct Report
{
    enum class To { Monitor, EventLog };

    To to;
    qint32 number = 0;
    QString source;
    QString addition;
    QString text; // the event-log entry
};

class ReportJournal
{
public:
    QList<Report> reports;

    QList<qint32> MonitorNumbers() const;
    QStringList EventLogTexts() const;
    // The reports of one number that reached the monitor.
    QList<Report> AtMonitor(qint32 number) const;
};

// Stands in for the error monitor: it keeps what the set-up gave it and what reached it.
class FakeErrorMonitor final : public ErrorMonitor, public ISubscriber
{
public:
    explicit FakeErrorMonitor(std::shared_ptr<ReportJournal> journal)
        : m_journal(std::move(journal))
    {}

    void SetErrorsDBPath(const QString &sPath) override { errorsPath = sPath; }
    void SetLanguageDBPath(const QString &sPath) override { languagePath = sPath; }
    void SetInputChannel(std::shared_ptr<EventChannel> objChannel) override
    {
        input = std::move(objChannel);
    }
    void SetOutputChannel(std::shared_ptr<EventChannel> objChannel) override
    {
        output = std::move(objChannel);
    }
    void SetLanguageName(const QString &sLanguage) override { languageName = sLanguage; }
    void SetUserID(const QString &sUserID) override { userID = sUserID; }
    ISubscriber *Subscriber() override { return this; }
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    QString errorsPath;
    QString languagePath;
    std::shared_ptr<EventChannel> input;
    std::shared_ptr<EventChannel> output;
    QString languageName = QStringLiteral("(not set)");
    QString userID = QStringLiteral("(not set)");
    qint32 stops = 0;

private:
    std::shared_ptr<ReportJournal> m_journal;
};

class FakeErrorMonitorFactory final : public ErrorMonitorFactory
{
public:
    explicit FakeErrorMonitorFactory(std::shared_ptr<FakeErrorMonitor> monitor)
        : m_monitor(std::move(monitor))
    {}

    std::shared_ptr<ErrorMonitor> GetMonitor() override { return m_monitor; }
    void StopMonitor() override
    {
        ++m_monitor->stops;
        m_monitor->input.reset();
        m_monitor->output.reset();
    }

private:
    std::shared_ptr<FakeErrorMonitor> m_monitor;
};

class FakeEventLog final : public EventLog
{
public:
    explicit FakeEventLog(std::shared_ptr<ReportJournal> log) : m_journal(std::move(log)) {}

    void WriteError(const QString &sText) override;

private:
    std::shared_ptr<ReportJournal> m_journal;
};

// The instrument link with a controller whose answer to "ready for a download?" the test
// chooses; everything else is the real link.
class ChosenReadinessLinkFactory final : public InstrumentLinkFactory
{
public:
    explicit ChosenReadinessLinkFactory(bool bReady) : m_ready(bReady) {}

    std::shared_ptr<InstrumentController> GetController() override;
    std::shared_ptr<FileTransfer> GetFileTransfer() override;

private:
    bool m_ready;
    LinkFactory m_link;
};

// Ports whose serial line leads to the simulator replaying sMessageFile, so that the path of a
// real instrument (readiness, download) runs without hardware.
class SimulatedSerialPortFactory final : public PortFactory
{
public:
    SimulatedSerialPortFactory(QString sMessageFile, QString sMessageLog)
        : m_messageFile(std::move(sMessageFile)), m_messageLog(std::move(sMessageLog))
    {}

    std::shared_ptr<InstrumentPort> CreatePort(qint32 nKind,
                                               std::shared_ptr<EventChannel> objChannel) override;

private:
    QString m_messageFile;
    QString m_messageLog;
};
