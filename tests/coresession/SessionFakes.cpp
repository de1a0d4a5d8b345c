/*
 * Implements the fakes behind the session tests. The fake error monitor and the fake event log
 * each append to one shared ReportJournal. The monitor decodes every event payload as an
 * ErrorRecord, and the event log stores each text as it comes. The journal's queries then filter
 * that single list without changing its arrival order. The link factory wraps the real controller
 * and forces only its readiness answer. The port factory builds simulator ports that replay a
 * message file and write a log that the tests read back.
 */
#include "SessionFakes.h"

#include "platform/instrument/SimulatorPort.h"

// Keeps only monitor reports and keeps their arrival order, so a test can compare the whole
// sequence of error numbers, such as start, failure, end.
QList<qint32> ReportJournal::MonitorNumbers() const
{
    QList<qint32> numbers;
    for (const Report &report : reports) {
        if (report.to == Report::To::Monitor)
            numbers.append(report.number);
    }
    return numbers;
}

QStringList ReportJournal::EventLogTexts() const
{
    QStringList texts;
    for (const Report &report : reports) {
        if (report.to == Report::To::EventLog)
            texts.append(report.text);
    }
    return texts;
}

QList<Report> ReportJournal::AtMonitor(qint32 number) const
{
    QList<Report> found;
    for (const Report &report : reports) {
        if (report.to == Report::To::Monitor && report.number == number)
            found.append(report);
    }
    return found;
}

// Every event is decoded as an error record whatever its ID. Its number, source and additional
// string are stored, and the text field stays empty. Returns true for each event.
bool FakeErrorMonitor::OnPublisherEvent(qint32 /*lEventID*/, const QVariant &vData)
{
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    m_journal->reports.append(
        {Report::To::Monitor, record.Number, record.Source, record.AdditionalString, {}});
    return true;
}

void FakeEventLog::WriteError(const QString &sText)
{
    // Event-log entries carry number 0 and no source. AtMonitor also requires the Monitor target,
    // so these entries never match it.
    m_journal->reports.append({Report::To::EventLog, 0, {}, {}, sText});
}

namespace {

class ChosenReadinessController final : public InstrumentController
{
public:
    ChosenReadinessController(std::shared_ptr<InstrumentController> real, bool bReady)
        : m_real(std::move(real)), m_ready(bReady)
    {}

    void SetPort(std::shared_ptr<InstrumentPort> objPort) override { m_real->SetPort(objPort); }
    void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) override
    {
        m_real->SetErrorChannel(objChannel);
    }
    void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) override
    {
        m_real->SetLinkChannel(objChannel);
    }
    // A chosen false gives false without asking the real controller, because && short-circuits. A
    // chosen true still asks the real controller, so both must answer yes.
    bool ReadyForDownload() override { return m_ready && m_real->ReadyForDownload(); }
    bool SendCommand(const QString &sCommand) override { return m_real->SendCommand(sCommand); }
    void Close() override { m_real->Close(); }

private:
    std::shared_ptr<InstrumentController> m_real;
    bool m_ready;
};

} // namespace

std::shared_ptr<InstrumentController> ChosenReadinessLinkFactory::GetController()
{
    // Each call wraps a fresh controller taken from the real link factory. The file transfer below
    // is passed through unwrapped.
    return std::make_shared<ChosenReadinessController>(m_link.GetController(), m_ready);
}

std::shared_ptr<FileTransfer> ChosenReadinessLinkFactory::GetFileTransfer()
{
    return m_link.GetFileTransfer();
}

std::shared_ptr<InstrumentPort>
SimulatedSerialPortFactory::CreatePort(qint32 /*nKind*/, std::shared_ptr<EventChannel> objChannel)
{
    // The port kind is ignored, so every port the session asks for is a simulator on the given
    // channel.
    auto port = std::make_shared<SimulatorPort>(std::move(objChannel));
    port->SetMessageFile(m_messageFile);
    port->SetMessageLog(m_messageLog);
    return port;
}
