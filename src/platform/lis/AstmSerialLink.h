#pragma once

#include "platform/lis/AstmLinkProtocol.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>
#include <functional>

// The link protocol on a serial port: bytes in and out, the clock and the timers. A port that
// fails or goes away is opened again while messages wait, so that a cable pulled and put back
// loses nothing.
class AstmSerialLink final : private AstmLinkProtocol::Observer
{
public:
    struct Line
    {
        QString device;
        qint32 baudRate = 9600;
        // Parity letter (N, E, O), data bits (7, 8), stop bits (1, 2), as "N81".
        QString parameters = QStringLiteral("N81");
    };

    struct Listener
    {
        std::function<void(quint64)> sent;
        std::function<void(const QList<QByteArray> &)> received;
        // True when the host began a transfer to us, False when it ended.
        std::function<void(bool)> receiving;
        // Protocol events, refusals and port failures: the notice's number and what happened.
        std::function<void(qint32, const QString &)> notice;
        // Every byte in and out, for the diagnostics log; empty when that log is off.
        std::function<void(const QString &)> diagnostics;
    };

    AstmSerialLink(Line line, Listener listener, AstmLinkProtocol::Timings timings = {});
    ~AstmSerialLink() override;

    // Gives the reason when the line's settings are refused or the port does not open.
    QString Open();
    // Waits (at most the reply time) for the answer to a frame out, then closes.
    void Close();
    bool IsOpen() const { return m_serial.isOpen(); }
    const QString &Device() const { return m_line.device; }

    void Queue(quint64 nMessageID, const QList<QByteArray> &records);
    void Withdraw(quint64 nMessageID) { m_protocol.Withdraw(nMessageID); }

    // "N81" and the like as port settings; nothing when the text is not one.
    struct Framing
    {
        QSerialPort::Parity parity;
        QSerialPort::DataBits dataBits;
        QSerialPort::StopBits stopBits;
    };
    static std::optional<Framing> ParseParameters(const QString &sParameters);

private:
    void Write(const QByteArray &bytes) override;
    void Sent(quint64 nMessageID) override;
    void Received(const QList<QByteArray> &records) override;
    void Note(qint32 lNumber, const QString &sText) override;

    // The port has just opened: the protocol starts from neutral on an empty input.
    void LineOpened();
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void OnTick();
    void FollowReceiving();

    Line m_line;
    Listener m_listener;
    AstmTimings m_timings;
    AstmLinkProtocol m_protocol;
    QSerialPort m_serial;
    QTimer m_tick;
    QElapsedTimer m_clock;
    bool m_wanted = false;
    int m_ticksClosed = 0;
    bool m_receiving = false;
};
