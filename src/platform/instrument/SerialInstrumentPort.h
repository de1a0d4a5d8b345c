#pragma once

#include <QObject>
#include <QSerialPort>

#include "platform/instrument/PortBase.h"
#include "platform/instrument/SerialLineThread.h"

// The real line to the instrument: text lines over a serial port, 8 data bits, no parity, one
// stop bit, flow control by SettingA. The port is read, and what arrives cut into lines and each
// run line journaled, on the line's own thread (SerialLineThread); the lines are published here,
// on the thread that made the port.
class SerialInstrumentPort final : public PortBase
{
public:
    explicit SerialInstrumentPort(std::shared_ptr<EventChannel> channel);
    ~SerialInstrumentPort() override;

    QString Description() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    void PrepareForRun(qint32 nDrainMs) override;
    void Send(const QString &sLine) override;

private:
    void OnLine(const LineIntake::Line &line, bool bStale);
    void OnFailure(const QString &sReason);

    // Before the line's thread: the thread's last lines are dropped with it, not delivered to a
    // port that is gone.
    QObject m_receiver;
    SerialLineThread m_line;
    bool m_open = false;
};
