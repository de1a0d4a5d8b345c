#include "TerminalRun.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <iostream>
#include <random>

namespace {

constexpr int Rounds = 12;

// Where in the start a round kills the program: anywhere from its launch to its prompt, or
// within the time the building takes from the half-built file's appearing. Kills at any moment
// alone can all miss the building where a cold first start makes the launch take most of the
// time.
enum class KillAt { AnyMoment, WhileBuilding };
constexpr const char *KilledAfter[] = {"its launch", "the half-built file appeared"};

// The program's first start builds its database. Killed at any moment of that, the next start
// must work: it clears away what the killed one left half built, and opens a whole database.
class KilledCreationTest : public AppFixture
{
protected:
    QString database() const { return dataDir() + QStringLiteral("/tessaryn.db"); }

    QStringList halfBuilt() const
    {
        return QDir(dataDir()).entryList({QStringLiteral("tessaryn.db.tessaryn-tmp-*")},
                                         QDir::Files | QDir::Hidden);
    }

    void removeDatabase() const
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(database() + QLatin1String(suffix));
    }

    void waitForHalfBuilt(const TerminalRun &run) const
    {
        WaitUntil([this] { return !halfBuilt().isEmpty(); }, run);
    }
};

TEST_F(KilledCreationTest, TheNextStartWorksWhereverTheCreationWasKilled)
{
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // A whole start first: the settings and the first start's files are then there, and the
    // time a start takes to its prompt is known, so the kills at any moment fall across it.
    const qint64 startUs = MicrosecondsToPrompt();
    ASSERT_GT(startUs, 0);
    // And how long the building takes, from the half-built file's appearing to the database's.
    qint64 buildUs = 0;
    {
        removeDatabase();
        TerminalRun run("LABUSER");
        waitForHalfBuilt(run);
        QElapsedTimer timer;
        timer.start();
        WaitUntil([this] { return QFileInfo::exists(database()); }, run);
        buildUs = timer.nsecsElapsed() / 1000;
        ASSERT_TRUE(run.waitFor("Password: ")) << run.output().toStdString();
    }
    std::cout << "a start takes " << startUs / 1000.0 << " ms to its prompt, its building "
              << buildUs / 1000.0 << " ms\n";
    int roundsThatLeftHalfBuilt = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto at = KillAt(round % 2);
        removeDatabase();
        qint64 delayUs = 0;
        {
            TerminalRun killed("LABUSER");
            ASSERT_TRUE(killed.started());
            if (at == KillAt::AnyMoment) {
                delayUs = random.bounded(static_cast<int>(startUs));
            } else {
                waitForHalfBuilt(killed);
                delayUs = random.bounded(static_cast<int>(std::max<qint64>(buildUs, 1)));
            }
            QThread::usleep(static_cast<unsigned long>(delayUs));
            kill(killed.pid(), SIGKILL);
            killed.end();
        }
        const bool leftHalfBuilt = !halfBuilt().isEmpty();
        roundsThatLeftHalfBuilt += leftHalfBuilt ? 1 : 0;
        std::cout << "round " << round << ": killed " << delayUs / 1000.0 << " ms after "
                  << KilledAfter[int(at)] << "; left half built " << (leftHalfBuilt ? "yes" : "no")
                  << '\n';

        TerminalRun next("LABUSER");
        ASSERT_TRUE(next.waitFor("Password: ")) << next.output().toStdString();
        EXPECT_EQ(halfBuilt(), QStringList());
        EXPECT_TRUE(QFileInfo::exists(database()));
    }
    EXPECT_GT(roundsThatLeftHalfBuilt, 0) << "no kill fell while the database was built";
}

} // namespace
