#include "platform/instrument/SerialLineThread.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Why the line is gone, asked of the port's own descriptor: the error QSerialPort gives for a read
// of nothing (bytes flushed, or taken, after its poll saw them) carries whatever errno this
// thread's file calls left. Empty while the line is there.
QString WhyLineGone(int descriptor)
{
    pollfd line{descriptor, POLLIN, 0};
    if (::poll(&line, 1, 0) < 0)
        return qt_error_string(errno);
    if (line.revents & POLLNVAL)
        return QStringLiteral("The port's descriptor is closed.");
    if (!(line.revents & (POLLHUP | POLLERR)))
        return QString();
    // Nothing is left to read: the read says how the line ended.
    char byte = 0;
    if (!(line.revents & POLLIN) && ::read(descriptor, &byte, 1) < 0)
        return qt_error_string(errno);
    return QStringLiteral("The line hung up.");
}

// What the system has received for the port and the port has not read yet.
int WaitingInSystem(const QSerialPort &serial)
{
    int waiting = 0;
    return ::ioctl(serial.handle(), FIONREAD, &waiting) == 0 ? waiting : 0;
}

} // namespace

SerialLineThread::SerialLineThread(std::shared_ptr<ReceivedJournal> journal, QObject *receiver,
                                   LineHandler onLine, FailureHandler onFailure)
    : m_context(new QObject), m_receiver(receiver), m_onLine(std::move(onLine)),
      m_onFailure(std::move(onFailure)), m_intake(std::move(journal))
{
    m_thread.setObjectName(QStringLiteral("serial line"));
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

// The thread ends once the close queued before has run.
SerialLineThread::~SerialLineThread()
{
    Close();
    Queue([this] { m_thread.quit(); });
    m_thread.wait();
}

void SerialLineThread::OnLineThread(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void SerialLineThread::Queue(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

QString SerialLineThread::Open(const Settings &settings)
{
    QString problem;
    OnLineThread([&] {
        m_settings = settings;
        problem = OpenPort();
    });
    return problem;
}

QString SerialLineThread::OpenPort()
{
    m_serial = new QSerialPort(m_context);
    QSerialPort &serial = *m_serial;
    serial.setPortName(m_settings.device);
    if (!serial.open(QIODevice::ReadWrite) || !serial.setBaudRate(m_settings.baudRate) ||
        !serial.setDataBits(QSerialPort::Data8) || !serial.setParity(QSerialPort::NoParity) ||
        !serial.setStopBits(QSerialPort::OneStop) ||
        !serial.setFlowControl(m_settings.flowControl)) {
        const QString problem = serial.errorString();
        delete m_serial;
        m_serial = nullptr;
        return problem;
    }
    QObject::connect(&serial, &QSerialPort::readyRead, &serial, [this] { ReadArrived(); });
    QObject::connect(&serial, &QSerialPort::errorOccurred, &serial,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
    return QString();
}

// Only a line that is gone closes the port. An error on a line still there leaves the port as it
// is, with what it has yet to send and what has arrived: the serial port reports a read that finds
// nothing (the bytes its poll saw were read meanwhile, by a drain or a close) as an error carrying
// whatever errno this thread's last failing call left, and stops reading the port when that reads
// as a lack of resources. Its reading is started again here; opening the port again would drop
// the requests it holds unsent and flush the answers the system holds unread.
void SerialLineThread::OnError(QSerialPort::SerialPortError error)
{
    if (!m_serial || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    const QString gone = WhyLineGone(static_cast<int>(m_serial->handle()));
    if (!gone.isEmpty()) {
        Fail(gone);
        return;
    }
    m_serial->clearError();
    // Setting the read buffer's size (unlimited, as it was) has the serial port read again.
    m_serial->setReadBufferSize(0);
}

// A failed port is closed here at once, so that it does not go on signalling, and the owner told.
void SerialLineThread::Fail(const QString &sReason)
{
    if (m_serial) {
        m_serial->close();
        // Within its own signal: it goes once the signal has been handled.
        m_serial->deleteLater();
        m_serial = nullptr;
    }
    QMetaObject::invokeMethod(
        m_receiver, [onFailure = m_onFailure, sReason] { onFailure(sReason); },
        Qt::QueuedConnection);
}

void SerialLineThread::Close()
{
    const quint64 asked = ++m_asked;
    Queue([this, asked] {
        if (m_serial) {
            m_serial->flush();
            ReadWhatHasArrived();
        }
        m_batch = asked;
        m_intake.Clear();
        if (!m_serial)
            return;
        m_serial->close();
        delete m_serial;
        m_serial = nullptr;
    });
}

void SerialLineThread::Send(const QByteArray &bytes)
{
    Queue([this, bytes] {
        if (m_serial)
            m_serial->write(bytes);
    });
}

void SerialLineThread::Drain(qint32 nDrainMs)
{
    const quint64 asked = ++m_asked;
    Queue([this, nDrainMs, asked] {
        if (m_serial && nDrainMs > 0 && m_serial->bytesToWrite() > 0)
            m_serial->waitForBytesWritten(nDrainMs);
        if (m_serial)
            ReadWhatHasArrived();
        m_batch = asked;
    });
}

void SerialLineThread::ReadArrived()
{
    if (!m_serial)
        return;
    for (const LineIntake::Line &line :
         m_intake.Take(m_serial->readAll(), m_settings.description, m_batch))
        HandOn(line);
}

// What the system holds is read before a drain or a close: the bytes arrived before it, run lines
// among them, are the instrument's word. Each read hands its lines on (readyRead).
void SerialLineThread::ReadWhatHasArrived()
{
    while (m_serial && WaitingInSystem(*m_serial) > 0 && m_serial->waitForReadyRead(0)) {
    }
    ReadArrived();
}

void SerialLineThread::HandOn(const LineIntake::Line &line)
{
    QMetaObject::invokeMethod(
        m_receiver, [this, line] { m_onLine(line, line.batch < m_asked.load()); },
        Qt::QueuedConnection);
}
