#include "platform/instrument/SerialLineThread.h"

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

SerialLineThread::~SerialLineThread()
{
    Close();
    m_thread.quit();
    m_thread.wait();
}

void SerialLineThread::OnLineThread(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

QString SerialLineThread::Open(const Settings &settings)
{
    QString problem;
    OnLineThread([&] {
        m_description = settings.description;
        m_serial = new QSerialPort(m_context);
        QSerialPort &serial = *m_serial;
        serial.setPortName(settings.device);
        if (!serial.open(QIODevice::ReadWrite) || !serial.setBaudRate(settings.baudRate) ||
            !serial.setDataBits(QSerialPort::Data8) || !serial.setParity(QSerialPort::NoParity) ||
            !serial.setStopBits(QSerialPort::OneStop) ||
            !serial.setFlowControl(settings.flowControl)) {
            problem = serial.errorString();
            delete m_serial;
            m_serial = nullptr;
            return;
        }
        QObject::connect(&serial, &QSerialPort::readyRead, &serial, [this] { ReadArrived(); });
        QObject::connect(&serial, &QSerialPort::errorOccurred, &serial,
                         [this](QSerialPort::SerialPortError error) { OnError(error); });
    });
    return problem;
}

// A failed port is closed here at once, so that it does not go on signalling, and the owner told.
void SerialLineThread::OnError(QSerialPort::SerialPortError error)
{
    if (!m_serial || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    const QString reason = m_serial->errorString();
    m_serial->close();
    // Within its own signal: it goes once the signal has been handled.
    m_serial->deleteLater();
    m_serial = nullptr;
    QMetaObject::invokeMethod(
        m_receiver, [onFailure = m_onFailure, reason] { onFailure(reason); }, Qt::QueuedConnection);
}

void SerialLineThread::Close()
{
    OnLineThread([this] {
        ++m_generation;
        m_intake.Clear();
        if (!m_serial)
            return;
        m_serial->flush();
        m_serial->close();
        delete m_serial;
        m_serial = nullptr;
    });
}

void SerialLineThread::Send(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, bytes] {
            if (m_serial)
                m_serial->write(bytes);
        },
        Qt::QueuedConnection);
}

void SerialLineThread::Drain(qint32 nDrainMs)
{
    OnLineThread([this, nDrainMs] {
        if (!m_serial)
            return;
        if (nDrainMs > 0 && m_serial->bytesToWrite() > 0)
            m_serial->waitForBytesWritten(nDrainMs);
        // What was read is taken in first: its run lines are the instrument's word.
        ReadArrived();
        ++m_generation;
        m_serial->clear(QSerialPort::Input);
        m_intake.Clear();
    });
}

void SerialLineThread::ReadArrived()
{
    if (!m_serial)
        return;
    for (const LineIntake::Line &line : m_intake.Take(m_serial->readAll(), m_description))
        HandOn(line);
}

void SerialLineThread::HandOn(const LineIntake::Line &line)
{
    QMetaObject::invokeMethod(
        m_receiver,
        [this, line, generation = m_generation.load()] {
            m_onLine(line, generation != m_generation.load());
        },
        Qt::QueuedConnection);
}
