#include "platform/lis/AstmSerialLink.h"

#include "components/LISLink.h"
#include "platform/lis/AstmDiagnostics.h"

namespace {

// Often enough for the protocol's timers, which count in seconds.
constexpr int TickMs = 100;
// A port that went away is tried again every second.
constexpr int ReopenTicks = 10;

} // namespace

AstmSerialLink::AstmSerialLink(Line line, Listener listener, AstmLinkProtocol::Timings timings)
    : m_line(std::move(line)), m_listener(std::move(listener)), m_timings(timings),
      m_protocol(*this, timings)
{
    m_clock.start();
    QObject::connect(&m_serial, &QSerialPort::readyRead, [this] { OnReadyRead(); });
    QObject::connect(&m_serial, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
    m_tick.setInterval(TickMs);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { OnTick(); });
}

AstmSerialLink::~AstmSerialLink()
{
    Close();
    m_serial.disconnect();
}

std::optional<AstmSerialLink::Framing> AstmSerialLink::ParseParameters(const QString &sParameters)
{
    if (sParameters.size() != 3)
        return std::nullopt;
    Framing framing{};
    switch (sParameters[0].toUpper().toLatin1()) {
    case 'N':
        framing.parity = QSerialPort::NoParity;
        break;
    case 'E':
        framing.parity = QSerialPort::EvenParity;
        break;
    case 'O':
        framing.parity = QSerialPort::OddParity;
        break;
    default:
        return std::nullopt;
    }
    if (sParameters[1] != u'7' && sParameters[1] != u'8')
        return std::nullopt;
    framing.dataBits = sParameters[1] == u'7' ? QSerialPort::Data7 : QSerialPort::Data8;
    if (sParameters[2] != u'1' && sParameters[2] != u'2')
        return std::nullopt;
    framing.stopBits = sParameters[2] == u'1' ? QSerialPort::OneStop : QSerialPort::TwoStop;
    return framing;
}

QString AstmSerialLink::Open()
{
    const std::optional<Framing> framing = ParseParameters(m_line.parameters);
    if (!framing)
        return QStringLiteral("\"%1\" is no parity, data bits and stop bits (as \"N81\")")
            .arg(m_line.parameters);
    if (m_line.device.isEmpty() || m_line.baudRate <= 0)
        return QStringLiteral("no serial port or baud rate is set for the LIS");
    m_serial.setPortName(m_line.device);
    m_serial.setBaudRate(m_line.baudRate);
    m_serial.setParity(framing->parity);
    m_serial.setDataBits(framing->dataBits);
    m_serial.setStopBits(framing->stopBits);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    m_wanted = true;
    m_tick.start();
    if (!m_serial.open(QIODevice::ReadWrite))
        return QStringLiteral("%1: %2").arg(m_line.device, m_serial.errorString());
    LineOpened();
    return {};
}

void AstmSerialLink::LineOpened()
{
    // What waits in the input came before this side was listening: an answer to a frame of an
    // earlier run of the program, or of the line before it went away. It answers nothing now.
    m_serial.clear(QSerialPort::Input);
    m_protocol.LineOpened(m_clock.elapsed());
}

void AstmSerialLink::Close()
{
    // A frame out gets its answer first, so that a message the host has taken whole is not
    // sent again at the next start.
    m_protocol.Finish();
    QElapsedTimer waited;
    waited.start();
    while (m_serial.isOpen() && m_protocol.CurrentState() == AstmLinkProtocol::State::Sending &&
           waited.elapsed() < m_timings.replyMs)
        m_serial.waitForReadyRead(50);
    m_wanted = false;
    m_tick.stop();
    if (m_serial.isOpen())
        m_serial.close();
}

void AstmSerialLink::Queue(quint64 nMessageID, const QList<QByteArray> &records)
{
    m_protocol.Queue(nMessageID, records, m_clock.elapsed());
}

void AstmSerialLink::Write(const QByteArray &bytes)
{
    if (m_listener.diagnostics)
        m_listener.diagnostics(QStringLiteral("out ") + AstmDiagnosticText(bytes));
    // Out at once rather than at the next turn of the event loop: the host's answer, and with
    // it the next frame, waits on every character.
    if (m_serial.isOpen()) {
        m_serial.write(bytes);
        m_serial.flush();
    }
}

void AstmSerialLink::Sent(quint64 nMessageID)
{
    if (m_listener.sent)
        m_listener.sent(nMessageID);
}

void AstmSerialLink::Received(const QList<QByteArray> &records)
{
    if (m_listener.received)
        m_listener.received(records);
}

void AstmSerialLink::Note(qint32 lNumber, const QString &sText)
{
    if (m_listener.notice)
        m_listener.notice(lNumber, sText);
}

void AstmSerialLink::OnReadyRead()
{
    const QByteArray bytes = m_serial.readAll();
    if (m_listener.diagnostics)
        m_listener.diagnostics(QStringLiteral("in ") + AstmDiagnosticText(bytes));
    m_protocol.Receive(bytes, m_clock.elapsed());
    FollowReceiving();
}

void AstmSerialLink::OnError(QSerialPort::SerialPortError error)
{
    // Failed attempts to open it again are not news: the loss was noted once.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !m_serial.isOpen() ||
        !m_wanted)
        return;
    Note(LISLinkError::LineLost,
         QStringLiteral("serial port %1: %2").arg(m_line.device, m_serial.errorString()));
    if (m_serial.isOpen())
        m_serial.close();
    m_protocol.LineLost(m_clock.elapsed());
    FollowReceiving();
}

void AstmSerialLink::OnTick()
{
    if (m_wanted && !m_serial.isOpen() && ++m_ticksClosed % ReopenTicks == 0 &&
        m_serial.open(QIODevice::ReadWrite)) {
        Note(LISLinkError::LineBack,
             QStringLiteral("serial port %1 open again").arg(m_line.device));
        LineOpened();
    }
    if (m_serial.isOpen())
        m_protocol.Tick(m_clock.elapsed());
    FollowReceiving();
}

void AstmSerialLink::FollowReceiving()
{
    const bool receiving = m_protocol.CurrentState() == AstmLinkProtocol::State::Receiving;
    if (receiving == m_receiving)
        return;
    m_receiving = receiving;
    if (m_listener.receiving)
        m_listener.receiving(receiving);
}
