/*
 * Start launches socat to join two raw pseudo-terminals. With "-d -d" it logs notices, and Start
 * reads its error output for up to 5 seconds until the transfer-loop notice appears. The first PTY
 * name found becomes the program end, the second the instrument end. Stop ends socat gently and
 * kills it after 3 seconds.
 */
#include "support/PtyPair.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>

bool PtyPair::SocatInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

bool PtyPair::Start()
{
    // socat reports on its error output.
    m_socat.setReadChannel(QProcess::StandardError);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                   QStringLiteral("pty,raw,echo=0")});
    // Fails here when socat cannot be launched, for instance when it is not installed.
    if (!m_socat.waitForStarted(5000)) {
        m_failure = m_socat.errorString();
        return false;
    }
    // socat names each end ("N PTY is /dev/pts/3") and then starts passing data.
    static const QRegularExpression ptyName(QStringLiteral("PTY is (\\S+)"));
    QString output;
    const QDeadlineTimer deadline(5000);
    while (!output.contains(QStringLiteral("starting data transfer loop"))) {
        // One deadline covers the whole loop, so each wait gets only what is left of the 5
        // seconds.
        if (deadline.hasExpired() || !m_socat.waitForReadyRead(deadline.remainingTime())) {
            m_failure = QStringLiteral("socat said: ") + output;
            return false;
        }
        output += QString::fromLocal8Bit(m_socat.readAllStandardError());
    }
    QRegularExpressionMatchIterator names = ptyName.globalMatch(output);
    if (names.hasNext())
        m_programEnd = names.next().captured(1);
    if (names.hasNext())
        m_instrumentEnd = names.next().captured(1);
    // Both ends are needed; a single name leaves Start false, with the output kept in the failure.
    if (m_instrumentEnd.isEmpty())
        m_failure = QStringLiteral("socat named no two ends: ") + output;
    return !m_instrumentEnd.isEmpty();
}

PtyPair::~PtyPair()
{
    Stop();
}

void PtyPair::Stop()
{
    // Returns at once when socat is not running, so the destructor does nothing after an explicit
    // Stop.
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.terminate();
    if (!m_socat.waitForFinished(3000)) {
        m_socat.kill();
        m_socat.waitForFinished(3000);
    }
}
