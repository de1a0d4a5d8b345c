#pragma once

#include <QSerialPort>

#include "platform/instrument/PortBase.h"

// The real line to the instrument: text lines over a serial port, 8 data bits, no parity, one
// stop bit, flow control by SettingA. What arrives is cut into lines by InstrumentLineReader.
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
    void OnError(QSerialPort::SerialPortError error);

    QSerialPort m_serial;
    bool m_open = false;
};
