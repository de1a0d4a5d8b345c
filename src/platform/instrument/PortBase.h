#pragma once

#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/LineIntake.h"

// The settings and the channel that both port kinds share; each kind reads the settings that
// concern it.
class PortBase : public InstrumentPort
{
public:
    explicit PortBase(std::shared_ptr<EventChannel> channel);

    qint32 SettingA() const override { return m_settingA; }
    void SetSettingA(qint32 nValue) override;
    qint32 SettingB() const override { return m_settingB; }
    void SetSettingB(qint32 nValue) override;
    quint8 SettingC() const override { return m_settingC; }
    void SetSettingC(quint8 nValue) override;
    QString MessageFile() const override { return m_messageFile; }
    void SetMessageFile(const QString &sPath) override { m_messageFile = sPath; }
    QString MessageLog() const override { return m_messageLog; }
    void SetMessageLog(const QString &sPath) override { m_messageLog = sPath; }
    QString DeviceName() const override { return m_deviceName; }
    void SetDeviceName(const QString &sDevice) override { m_deviceName = sDevice; }
    qint32 BaudRate() const override { return m_baudRate; }
    void SetBaudRate(qint32 lBaud) override;
    std::shared_ptr<EventChannel> Channel() const override { return m_channel; }

    static constexpr qint32 MaxRetries = 10;

protected:
    // Deliver what the instrument sent (PortEvent) to whoever listens on the port's channel.
    void PublishLine(const QString &sLine) const;
    void PublishFailure(const QString &sReason) const;
    void PublishDropped(const QString &sWhat) const;
    void PublishEntriesRunAgain(const QStringList &entries) const;
    // Publishes each line the bytes end, or its refusal, while the port stays open: the
    // listener may close it while it handles a line. Each run line is on the disk first.
    void PublishReceived(const QByteArray &bytes);
    // Publishes a line taken in, a run line with its record in the journal.
    void PublishTaken(const LineIntake::Line &line);
    // Forgets a line begun.
    void ForgetReceived() { m_intake.Clear(); }
    // The journal of received lines of the data folder, which the port writes run lines to.
    const std::shared_ptr<ReceivedJournal> &Journal() const { return m_intake.Journal(); }
    [[noreturn]] static void RaiseNotOpen();

private:
    std::shared_ptr<EventChannel> m_channel;
    qint32 m_settingA = 0;
    qint32 m_settingB = 0;
    quint8 m_settingC = 26;
    QString m_messageFile;
    QString m_messageLog;
    QString m_deviceName;
    qint32 m_baudRate = 9600;
    LineIntake m_intake;
};
