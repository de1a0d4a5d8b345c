#pragma once

#include "platform/instrument/LineIntake.h"

#include <QSerialPort>
#include <QThread>
#include <atomic>
#include <functional>

// The serial line's own thread. The port is read there as the bytes arrive, whatever the thread
// that handles the lines is doing (a screen, the store's transaction), each line is cut there and
// each run line written to the journal of received lines there; only then is the line handed to
// the owner's thread, in order. What the program sends goes out from there too. Only opening
// waits for the line's thread (which never waits for the owner's), since the owner must know
// whether the port opened; a close or a drain is queued there, in order with what is sent, and
// the lines read before it are marked stale as they reach the owner, however late that is.
class SerialLineThread
{
public:
    struct Settings
    {
        QString device;
        qint32 baudRate = 9600;
        QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
        // Names the line in the refusal of a line.
        QString description;
    };
    // On the owner's thread (that of `receiver`): a line taken in, with whether it was begun
    // before the last drain or close asked for (such a line is stale, unless it is a run line: on
    // the disk, it is still the instrument's word).
    using LineHandler = std::function<void(const LineIntake::Line &line, bool bStale)>;
    // On the owner's thread: the port failed, with the reason; it is not closed yet.
    using FailureHandler = std::function<void(const QString &sReason)>;

    SerialLineThread(std::shared_ptr<ReceivedJournal> journal, QObject *receiver,
                     LineHandler onLine, FailureHandler onFailure);
    ~SerialLineThread();
    SerialLineThread(const SerialLineThread &) = delete;
    SerialLineThread &operator=(const SerialLineThread &) = delete;

    // Opens the port with the settings; empty, or the reason it could not be opened.
    QString Open(const Settings &settings);
    // Hands what was sent to the system, reads what has arrived and closes the port; a line
    // begun is forgotten, as nothing more of it comes.
    void Close();
    // Queues the bytes to be sent.
    void Send(const QByteArray &bytes);
    // Waits up to nDrainMs for what was sent to leave and reads what has arrived; what was begun
    // before is stale, dropped but for the run lines, and a line begun is completed so that its
    // tail is not taken for a line of its own.
    void Drain(qint32 nDrainMs);

private:
    // Runs on the line's thread and returns once it has run.
    void OnLineThread(const std::function<void()> &work);
    // Runs on the line's thread after what was queued there before.
    void Queue(std::function<void()> work);
    QString OpenPort();
    void ReadArrived();
    void ReadWhatHasArrived();
    void OnError(QSerialPort::SerialPortError error);
    void Fail(const QString &sReason);
    void HandOn(const LineIntake::Line &line);

    QThread m_thread;
    // Lives on the line's thread: the port and everything the line's thread runs belong to it.
    QObject *m_context;
    QObject *m_receiver;
    LineHandler m_onLine;
    FailureHandler m_onFailure;
    // Used on the line's thread only.
    QSerialPort *m_serial = nullptr;
    LineIntake m_intake;
    Settings m_settings;
    // The drains and closes done: the batch of the bytes read now.
    quint64 m_batch = 0;
    // The drains and closes asked for, on the owner's thread: a line begun in an earlier batch
    // is stale.
    std::atomic<quint64> m_asked{0};
};
