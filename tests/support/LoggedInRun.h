#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>

// The program with an operator logged in, as the system runs it: on a display of its own. Its
// error output is kept for the test to read once it has ended, or appended to a file given: a run
// measured for long writes more than a pipe holds while nobody reads it. LOGGED_IN_PROGRAM names
// the program (tests/app/CMakeLists.txt, tessaryn_logged_in_run).
class LoggedInRun
{
public:
    // Long enough for a sanitized build under load; only a hung program ever waits this long.
    static constexpr int PatienceMs = 120000;

    explicit LoggedInRun(const QString &errorLog = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        if (!errorLog.isEmpty())
            m_process.setStandardErrorFile(errorLog, QIODevice::Append);
        m_process.start(QStringLiteral(LOGGED_IN_PROGRAM));
    }
    ~LoggedInRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    LoggedInRun(const LoggedInRun &) = delete;
    LoggedInRun &operator=(const LoggedInRun &) = delete;

    // What the program said until its session was up; empty when it never came.
    QStringList waitForSession()
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_said.contains(QStringLiteral("session")) &&
               !m_said.contains(QStringLiteral("no session")) && waited.elapsed() < PatienceMs &&
               m_process.state() != QProcess::NotRunning) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(100);
            readOutput();
        }
        return m_said.contains(QStringLiteral("session")) ? m_said : QStringList();
    }

    // Waits for the program to end by itself; true once it has. Everything it said is read then.
    bool waitForEnd()
    {
        QElapsedTimer waited;
        waited.start();
        while (m_process.state() != QProcess::NotRunning && waited.elapsed() < PatienceMs) {
            m_process.waitForReadyRead(100);
            readOutput();
        }
        readOutput();
        return m_process.state() == QProcess::NotRunning;
    }

    // Every line the program said so far.
    const QStringList &said() const { return m_said; }

    // Sends the signal; true once the program has ended.
    bool stop(int signal)
    {
        ::kill(static_cast<pid_t>(m_process.processId()), signal);
        const bool ended = m_process.waitForFinished(PatienceMs);
        m_errorOutput += m_process.readAllStandardError();
        return ended;
    }

    const QProcess &process() const { return m_process; }
    QString errorOutput() const { return QString::fromUtf8(m_errorOutput); }

private:
    void readOutput()
    {
        while (m_process.canReadLine())
            m_said.append(QString::fromUtf8(m_process.readLine()).trimmed());
        // The error output is read as it comes, so that the program never waits to write.
        m_errorOutput += m_process.readAllStandardError();
    }

    QProcess m_process;
    QStringList m_said;
    QByteArray m_errorOutput;
};
