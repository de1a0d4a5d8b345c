#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QString>
#include <functional>

// A LIS host on the far end of a serial line: socat makes the program's serial device (a
// pseudo-terminal under a fixed name) and carries it over TCP to a host script. The host is
// either the independent ASTM implementation (astm_host.py) or our misbehaving one
// (fault_host.py); what it received is read back from its output file, one JSON value a line.
class LinePeer
{
public:
    static bool Available();

    explicit LinePeer(QString device, QString output);
    ~LinePeer();

    // The host listens, socat connects the device to it.
    bool StartListening(const QString &script, const QStringList &arguments);
    // Our misbehaving host listens, playing the scenario and writing to the output file.
    bool StartFaultHost(const QString &scenario);
    // socat listens behind the device; then the host connects and sends.
    bool OpenForSender();
    bool StartSender(const QStringList &arguments);
    // The independent host connects and sends the messages (JSON: a list of messages, each a
    // list of records, each a list of fields; a list of lists is a field's repeats).
    bool StartSenderOf(const QByteArray &messages);
    void Stop();
    QString Failure() const { return m_failure; }
    // What the host and socat printed so far, for a test's failure message.
    QString Said();

    // Bytes the host sent that wait on the device, unread.
    int WaitingOnDevice() const;

    // What the host wrote to its output file so far.
    QJsonArray Lines() const;
    // Lines carrying the key (as "message"), their values.
    QJsonArray Values(const QString &key) const;

    // Lets events run until done() or the bound has passed; the answer is done()'s.
    static bool WaitUntil(const std::function<bool()> &done, int boundMs = 20000);

private:
    bool StartHost(const QString &script, const QStringList &arguments);
    bool StartSocat(const QString &tcpLeg);
    static int FreePort();

    QString m_device;
    QString m_output;
    int m_port = 0;
    QProcess m_host;
    QProcess m_socat;
    // Held open on the device and never read, so that socat outlives the program closing its
    // end, as a cable outlives the program.
    int m_holder = -1;
    QString m_failure;
};
