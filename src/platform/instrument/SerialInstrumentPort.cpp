/*
 * Runs the serial line to the instrument on the owner's thread, over a SerialLineThread that reads
 * the port, cuts the lines and journals them on its own thread. Open configures the line from the
 * device name, the baud rate, SettingA and Description, and throws ComError with PortNotOpened
 * when the device is unset or the port will not open. m_open gates everything the line thread
 * queues back, so lines and failures that arrive once the port is closed are ignored. Send, drain
 * and close are queued on the line's thread in the order they are called.
 */
#include "platform/instrument/SerialInstrumentPort.h"

namespace {

// A SettingA of 1 gives software (XON/XOFF) flow control and 2 gives hardware control; any other
// value, 0 included, gives none.
QSerialPort::FlowControl FlowControlOf(qint32 nSetting)
{
    switch (nSetting) {
    case 1:
        return QSerialPort::SoftwareControl;
    case 2:
        return QSerialPort::HardwareControl;
    default:
        return QSerialPort::NoFlowControl;
    }
}

} // namespace

SerialInstrumentPort::SerialInstrumentPort(std::shared_ptr<EventChannel> channel)
    : PortBase(std::move(channel)),
      m_line(
          Journal(), &m_receiver,
          [this](const LineIntake::Line &line, bool bStale) { OnLine(line, bStale); },
          [this](const QString &sReason) { OnFailure(sReason); })
{}

SerialInstrumentPort::~SerialInstrumentPort()
{
    Close();
}

QString SerialInstrumentPort::Description() const
{
    return QStringLiteral("Serial port %1, %2 baud, 8N1").arg(DeviceName()).arg(BaudRate());
}

void SerialInstrumentPort::Open()
{
    // Open closes first, so a second Open starts from a fresh port and m_open stays false while
    // this one is being opened.
    Close();
    if (DeviceName().isEmpty())
        throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("InstrumentPort"),
                       QStringLiteral("No serial device is set for the instrument."));
    const QString problem =
        m_line.Open({DeviceName(), BaudRate(), FlowControlOf(SettingA()), Description()});
    if (!problem.isEmpty())
        throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("InstrumentPort"),
                       QStringLiteral("%1 cannot be opened: %2").arg(Description(), problem));
    // Handed-on lines are queued to this thread, which is blocked in Open until now, so they are
    // handled only after m_open is set.
    m_open = true;
}

void SerialInstrumentPort::Close()
{
    // m_open is cleared before the line's close is queued, so lines and failures already on their
    // way are dropped by OnLine and OnFailure.
    m_open = false;
    m_line.Close();
}

void SerialInstrumentPort::PrepareForRun(qint32 nDrainMs)
{
    if (m_open)
        m_line.Drain(nDrainMs);
}

void SerialInstrumentPort::Send(const QString &sLine)
{
    if (!m_open)
        RaiseNotOpen();
    // Each line goes out as UTF-8 followed by one '\n'; "READY?" is sent as 7 bytes.
    m_line.Send(sLine.toUtf8() + '\n');
}

// A line that arrives once the port is closed is not published; a run line among them waits in
// the journal for whoever takes its lines next.
void SerialInstrumentPort::OnLine(const LineIntake::Line &line, bool bStale)
{
    // While the port is open, a stale line is still published if it is a run line; any other stale
    // line is dropped.
    if (m_open && (!bStale || line.runLine))
        PublishTaken(line);
}

void SerialInstrumentPort::OnFailure(const QString &sReason)
{
    // Once the port is closed, by Close or by an earlier failure, further failures are ignored, so
    // the owner hears of at most one per open.
    if (!m_open)
        return;
    const QString reason = QStringLiteral("%1: %2").arg(Description(), sReason);
    // The port is closed before the failure is published, so a handler that checks IsOpen or
    // reopens the port starts from a closed port.
    Close();
    PublishFailure(reason);
}
