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
    QObject::connect(&m_serial, &QSerialPort::readyRead, &m_serial,
                     [this] { PublishReceived(m_serial.readAll()); });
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
    ForgetReceived();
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
    ForgetReceived();
}

void SerialInstrumentPort::Send(const QString &sLine)
{
    if (!m_open)
        RaiseNotOpen();
    m_serial.write(sLine.toUtf8() + '\n');
}

void SerialInstrumentPort::OnError(QSerialPort::SerialPortError error)
{
    if (!m_open || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    const QString reason = QStringLiteral("%1: %2").arg(Description(), m_serial.errorString());
    Close();
    PublishFailure(reason);
}
