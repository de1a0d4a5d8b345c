/*
 * Runs real child processes through the Processes component. It checks that programs start with
 * their arguments passed unchanged, that programs it cannot find are never started, and that a
 * process is reported, activated or terminated only when both the id and the named program match.
 * Tests start /usr/bin/sleep for thirty seconds and poll with WaitFor, because starting and ending
 * happen asynchronously. TearDown kills any sleeper left so that no process outlives its test.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>

namespace {

const QString Sleep = QStringLiteral("/usr/bin/sleep");

// Waits (for at most ten seconds) until the condition holds; the result says whether it did.
template <typename Condition> bool WaitFor(Condition condition)
{
    // Polls every 10 ms. The condition is tested before the deadline, so one that already holds
    // returns true at once.
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

class ProcessesTest : public CoreComponentsFixture
{
protected:
    void SetUp() override
    {
        CoreComponentsFixture::SetUp();
        m_processes = New<Processes>();
    }

    void TearDown() override
    {
        // m_sleeper stays 0 when no sleeper was started, or when Start returned 0 for a failed
        // start, so no signal is sent then.
        if (m_sleeper > 0)
            ::kill(static_cast<pid_t>(m_sleeper), SIGKILL);
        CoreComponentsFixture::TearDown();
    }

    qint64 startSleeper()
    {
        // The id is stored in the fixture before it is returned, so TearDown can kill the process
        // even if an assertion ends the test early.
        m_sleeper =
            m_processes->Start(Sleep, {QStringLiteral("30")}, Processes::WindowStyle::Minimized);
        return m_sleeper;
    }

    std::shared_ptr<Processes> m_processes;
    qint64 m_sleeper = 0;
};

TEST_F(ProcessesTest, OnlyTheNamedProgramIsEverTerminated)
{
    const qint64 sleeper = startSleeper();
    ASSERT_GT(sleeper, 0);
    ASSERT_TRUE(WaitFor([&] { return m_processes->IsRunning(sleeper, Sleep); }));

    // Another program's path, a bare other name, a missing path and an empty name must all be
    // refused for the sleeper's id, and none of them may end it.
    for (const QString &other : {QStringLiteral("/usr/bin/cat"), QStringLiteral("cat"),
                                 QStringLiteral("/nonexistent"), QString()}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_FALSE(m_processes->IsRunning(sleeper, other));
        EXPECT_FALSE(m_processes->Activate(sleeper, other));
        EXPECT_FALSE(m_processes->Terminate(sleeper, other));
    }
    EXPECT_TRUE(m_processes->IsRunning(sleeper, Sleep));
    // Named as the settings may name it: by its name on PATH.
    EXPECT_TRUE(m_processes->Activate(sleeper, QStringLiteral("sleep")));

    EXPECT_TRUE(m_processes->Terminate(sleeper, Sleep));
    EXPECT_TRUE(WaitFor([&] { return !m_processes->IsRunning(sleeper, Sleep); }));
    // Once the process has gone, a second Terminate for the same id reports false.
    EXPECT_FALSE(m_processes->Terminate(sleeper, Sleep));
}

TEST_F(ProcessesTest, IdsThatNameNoSingleProcessAreNeverRunning)
{
    // None of these names a single process: as ids to POSIX kill, 0 and negative values address
    // groups of processes, and 2 to the power 40 is far beyond any pid in use.
    const qint64 ids[] = {0, -1, -static_cast<qint64>(QCoreApplication::applicationPid()),
                          qint64(1) << 40};
    for (const qint64 id : ids) {
        EXPECT_FALSE(m_processes->IsRunning(id, Sleep)) << id;
        EXPECT_FALSE(m_processes->Activate(id, Sleep)) << id;
    }
    // This test program is running, but it is not the program named.
    EXPECT_FALSE(m_processes->IsRunning(QCoreApplication::applicationPid(), Sleep));
}

TEST_F(ProcessesTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    const QString folder = tempPath(QStringLiteral("touched"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name holds a command substitution, spaces, a semicolon, quotes and a wildcard. A shell
    // would split or expand it into other files, so exactly one file with this name shows the text
    // reached touch as one argument.
    const QString name = QStringLiteral("$(echo injected) a b; touch c 'd' *");

    EXPECT_GT(m_processes->Start(QStringLiteral("touch"), {QDir(folder).filePath(name)},
                                 Processes::WindowStyle::Normal),
              0);

    EXPECT_TRUE(WaitFor([&] { return QFile::exists(QDir(folder).filePath(name)); }));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({name}));
}

TEST_F(ProcessesTest, AProgramThatDoesNotExistIsNotStarted)
{
    // A missing absolute path, an unknown bare name and an empty name must each give id 0.
    for (const QString &program :
         {tempPath(QStringLiteral("missing")), QStringLiteral("no-such-program-here"), QString()})
        EXPECT_EQ(m_processes->Start(program, {}, Processes::WindowStyle::Normal), 0)
            << program.toStdString();
}

} // namespace
