#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// Long enough for a sanitized build under load; only a hung program ever waits this long.
inline constexpr int PatienceMs = 120000;

// `tessaryn <option> <argument>` on a pseudo-terminal of its own, as from a shell. The test
// keeps the terminal's other end open, so its settings can be read after the program ends.
class TerminalRun
{
public:
    explicit TerminalRun(const QByteArray &userID, const char *option = "--add-operator")
        : TerminalRun(QList<QByteArray>{option, userID})
    {}
    explicit TerminalRun(const QList<QByteArray> &arguments)
    {
        std::vector<const char *> argv{TESSARYN_EXECUTABLE};
        for (const QByteArray &argument : arguments)
            argv.push_back(argument.constData());
        argv.push_back(nullptr);
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            execv(argv[0], const_cast<char **>(argv.data()));
            _exit(127);
        }
        if (m_pid > 0)
            m_terminal = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    }
    ~TerminalRun()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_terminal >= 0)
            close(m_terminal);
        if (m_master >= 0)
            close(m_master);
    }
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    bool started() const { return m_pid > 0 && m_terminal >= 0; }
    pid_t pid() const { return m_pid; }

    // Reads what the program shows until `text` appears (true) or the program stops writing.
    bool waitFor(const QByteArray &text)
    {
        while (!m_output.contains(text)) {
            if (!readSome(PatienceMs))
                return false;
        }
        return true;
    }
    void type(const QByteArray &keys)
    {
        ASSERT_EQ(write(m_master, keys.data(), keys.size()), keys.size());
    }
    // The wait status once the program has ended, with all it showed read.
    int end()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_ended = true;
        while (readSome(0)) {
        }
        return status;
    }
    bool echoes() const
    {
        termios settings{};
        return tcgetattr(m_terminal, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }
    const QByteArray &output() const { return m_output; }

private:
    bool readSome(int timeoutMs)
    {
        pollfd ready{m_master, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0)
            return false;
        char buffer[512];
        const ssize_t count = read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        m_output.append(buffer, count);
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    int m_terminal = -1;
    bool m_ended = false;
    QByteArray m_output;
};

// How long a start of `tessaryn --add-operator` takes from its launch to its password prompt, in
// microseconds, so that a kill test's kills can fall across it; 0, with a failure, when it never
// gets there.
inline qint64 MicrosecondsToPrompt()
{
    QElapsedTimer timer;
    timer.start();
    TerminalRun run("LABUSER");
    if (!run.started() || !run.waitFor("Password: ")) {
        ADD_FAILURE() << "no prompt: " << run.output().toStdString();
        return 0;
    }
    return timer.nsecsElapsed() / 1000;
}

// Waits until `holds` is true, or the program has gone by itself, polling every 100 µs so that
// a kill test can fall on a step the program takes within milliseconds.
template <typename Condition> void WaitUntil(const Condition &holds, const TerminalRun &run)
{
    QElapsedTimer waited;
    waited.start();
    while (!holds() && waited.elapsed() < PatienceMs && kill(run.pid(), 0) == 0)
        QThread::usleep(100);
}
