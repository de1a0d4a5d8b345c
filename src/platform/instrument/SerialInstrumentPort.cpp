#include "platform/instrument/SerialInstrumentPort.h"

namespace {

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
    : PortBase(std::move(channel))
{
    QObject::connect(&m_serial, &QSerialPort::readyRead, &m_serial, [this] { ReadLines(); });
    QObject::connect(&m_serial, &QSerialPort::errorOccurred, &m_serial,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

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
    Close();
    if (DeviceName().isEmpty())
        throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("InstrumentPort"),
                       QStringLiteral("No serial device is set for the instrument."));
    m_serial.setPortName(DeviceName());
    if (!m_serial.open(QIODevice::ReadWrite) || !m_serial.setBaudRate(BaudRate()) ||
        !m_serial.setDataBits(QSerialPort::Data8) || !m_serial.setParity(QSerialPort::NoParity) ||
        !m_serial.setStopBits(QSerialPort::OneStop) ||
        !m_serial.setFlowControl(FlowControlOf(SettingA()))) {
        const QString reason = m_serial.errorString();
        m_serial.close();
        throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("InstrumentPort"),
                       QStringLiteral("%1 cannot be opened: %2").arg(Description(), reason));
    }
    m_open = true;
}

void SerialInstrumentPort::Close()
{
    m_open = false;
    m_partial.clear();
    m_droppingLine = false;
    if (m_serial.isOpen()) {
        m_serial.flush();
        m_serial.close();
    }
}

void SerialInstrumentPort::PrepareForRun(qint32 nDrainMs)
{
    if (!m_open)
        return;
    if (nDrainMs > 0 && m_serial.bytesToWrite() > 0)
        m_serial.waitForBytesWritten(nDrainMs);
    m_serial.clear(QSerialPort::Input);
    m_serial.readAll();
    m_partial.clear();
    m_droppingLine = false;
}

void SerialInstrumentPort::Send(const QString &sLine)
{
    if (!m_open)
        RaiseNotOpen();
    m_serial.write(sLine.toUtf8() + '\n');
}

void SerialInstrumentPort::ReadLines()
{
    m_partial += m_serial.readAll();
    // The rest of a line already dropped goes up to its line end, so it is neither taken for a
    // message nor reported again.
    if (m_droppingLine) {
        const qsizetype end = m_partial.indexOf('\n');
        m_partial.remove(0, end < 0 ? m_partial.size() : end + 1);
        m_droppingLine = end < 0;
    }
    // Each line leaves the buffer before it is delivered: the listener may close the port.
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
        QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            PublishLine(QString::fromUtf8(line));
    }
    if (m_partial.size() > MaxLineBytes) {
        m_partial.clear();
        m_droppingLine = true;
        PublishDropped(QStringLiteral("A line of more than %1 bytes was dropped (%2).")
                           .arg(MaxLineBytes)
                           .arg(Description()));
    }
}

void SerialInstrumentPort::OnError(QSerialPort::SerialPortError error)
{
    if (!m_open || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    const QString reason = QStringLiteral("%1: %2").arg(Description(), m_serial.errorString());
    Close();
    PublishFailure(reason);
}
