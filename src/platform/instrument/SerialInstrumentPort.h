#pragma once

#include <QByteArray>
#include <QSerialPort>

#include "platform/instrument/PortBase.h"

// The real line to the instrument: text lines over a serial port, 8 data bits, no parity, one
// stop bit, flow control by SettingA.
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

    // A line longer than this is noise, not a message: it is dropped and reported.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

private:
    void ReadLines();
    void OnError(QSerialPort::SerialPortError error);

    QSerialPort m_serial;
    QByteArray m_partial;
    // Over-long: what comes up to the next line end is dropped as well.
    bool m_droppingLine = false;
    bool m_open = false;
};
