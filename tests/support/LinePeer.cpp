/*
 * Runs a LIS host as child processes, with socat turning a TCP connection into a pseudo-terminal
 * at the device path and a python3 script on the TCP side. Either the host listens and socat
 * connects to it, or socat listens and the host later connects and sends. Both paths share m_port
 * and set m_failure when a step fails.
 */
#include "LinePeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

bool LinePeer::Available()
{
    // True only when socat and python3 are on the path and the peer's server script exists.
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty() &&
           QFileInfo::exists(QStringLiteral(TESSARYN_ASTM_PEER "/astm/server.py"));
}

LinePeer::LinePeer(QString device, QString output)
    : m_device(std::move(device)), m_output(std::move(output))
{}

LinePeer::~LinePeer()
{
    Stop();
}

int LinePeer::FreePort()
{
    QTcpServer probe;
    // Listening on port 0 lets the system choose a free port. The probe closes on return and
    // leaves only the number, for the host or socat to bind.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool LinePeer::StartHost(const QString &script, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARYN_ASTM_PEER"), QStringLiteral(TESSARYN_ASTM_PEER));
    environment.insert(QStringLiteral("PYTHONWARNINGS"), QStringLiteral("ignore"));
    // The host is another machine with a clock of its own, whatever clock the workstation under
    // test is given (the suite also runs with its clock moved by libfaketime, whose shifted
    // absolute sleeps the host's interpreter cannot take).
    environment.remove(QStringLiteral("LD_PRELOAD"));
    m_host.setProcessEnvironment(environment);
    // With the channels merged, the waits can find the host's listening notice and Said can show
    // its errors from one stream.
    m_host.setProcessChannelMode(QProcess::MergedChannels);
    m_host.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral(TESSARYN_LIS_PEER_DIR "/") + script} + arguments +
                     QStringList{QStringLiteral("--port"), QString::number(m_port)});
    // Only the start is waited for; whether the script then keeps running shows in the callers'
    // later waits.
    if (!m_host.waitForStarted(5000)) {
        m_failure = m_host.errorString();
        return false;
    }
    return true;
}

bool LinePeer::StartSocat(const QString &tcpLeg)
{
    // A stale entry under the device name would let the wait below succeed before socat has made
    // its own.
    QFile::remove(m_device);
    m_socat.setProcessChannelMode(QProcess::MergedChannels);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty,raw,echo=0,link=") + m_device, tcpLeg});
    if (!m_socat.waitForStarted(5000)) {
        m_failure = m_socat.errorString();
        return false;
    }
    if (!WaitUntil([this] { return QFileInfo::exists(m_device); }, 5000)) {
        m_failure =
            QStringLiteral("socat made no device: ") + QString::fromLocal8Bit(m_socat.readAll());
        return false;
    }
    // Opened non-blocking and without becoming a controlling terminal. A failed open leaves
    // m_holder negative, which Stop and WaitingOnDevice treat as no holder.
    m_holder = ::open(QFile::encodeName(m_device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return true;
}

bool LinePeer::StartListening(const QString &script, const QStringList &arguments)
{
    m_port = FreePort();
    if (!StartHost(script, arguments))
        return false;
    QByteArray said;
    // Output is gathered across polls, since the word may arrive split over several reads.
    if (!WaitUntil([&] {
            said += m_host.readAll();
            return said.contains("listening");
        })) {
        m_failure = QStringLiteral("the host did not listen: ") + QString::fromLocal8Bit(said);
        return false;
    }
    // nodelay makes TCP send each small write at once instead of holding it back to batch.
    return StartSocat(QStringLiteral("tcp:127.0.0.1:%1,nodelay").arg(m_port));
}

bool LinePeer::StartFaultHost(const QString &scenario)
{
    return StartListening(QStringLiteral("fault_host.py"), {QStringLiteral("--scenario"), scenario,
                                                            QStringLiteral("--out"), m_output});
}

bool LinePeer::OpenForSender()
{
    m_port = FreePort();
    // Here socat listens on the port, and the host started later by StartSender is given the same
    // m_port to connect to.
    return StartSocat(QStringLiteral("tcp-listen:%1,bind=127.0.0.1,reuseaddr").arg(m_port));
}

bool LinePeer::StartSender(const QStringList &arguments)
{
    return StartHost(QStringLiteral("astm_host.py"),
                     QStringList{QStringLiteral("send")} + arguments);
}

bool LinePeer::StartSenderOf(const QByteArray &messages)
{
    // The messages go to a file named after the output file, and the host is given its path with
    // --records.
    const QString records = m_output + QStringLiteral(".send.json");
    QFile file(records);
    if (!file.open(QIODevice::WriteOnly) || file.write(messages) != messages.size()) {
        m_failure = file.errorString();
        return false;
    }
    file.close();
    return StartSender({QStringLiteral("--records"), records});
}

void LinePeer::Stop()
{
    // std::exchange marks the holder closed, so a second Stop, such as the destructor's, does not
    // close it again.
    if (m_holder >= 0)
        ::close(std::exchange(m_holder, -1));
    for (QProcess *process : {&m_socat, &m_host}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

int LinePeer::WaitingOnDevice() const
{
    int waiting = 0;
    // FIONREAD reports the unread bytes on the pseudo-terminal; having no holder or a failed call
    // counts as zero.
    if (m_holder < 0 || ::ioctl(m_holder, FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
}

QJsonArray LinePeer::Lines() const
{
    QJsonArray lines;
    QFile file(m_output);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Lines that parse as neither an array nor an object are skipped, such as the empty piece
    // after the final newline.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isArray())
            lines.append(document.array());
        else if (document.isObject())
            lines.append(document.object());
    }
    return lines;
}

QJsonArray LinePeer::Values(const QString &key) const
{
    QJsonArray values;
    for (const QJsonValue &line : Lines())
        if (line.toObject().contains(key))
            values.append(line.toObject().value(key));
    return values;
}

bool LinePeer::WaitUntil(const std::function<bool()> &done, int boundMs)
{
    if (done())
        return true;
    // An event loop rather than sleeps between polls: the link answers each character the
    // moment it arrives, as it does in the program, instead of at the next poll.
    const QDeadlineTimer deadline(boundMs);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        // The timer checks every 5 ms. done() is asked once more after the loop, so the result
        // reflects the state at the deadline.
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return done();
}

QString LinePeer::Said()
{
    return QString::fromLocal8Bit(m_host.readAll() + m_socat.readAll());
}
