#include "TerminalRun.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <random>

namespace {

constexpr int Rounds = 12;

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
};

TEST_F(KilledCreationTest, TheNextStartWorksWhereverTheCreationWasKilled)
{
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // A whole start first: the settings and the first start's files are then there, and the
    // time a start takes to open its database is known, so the kills fall across it.
    const qint64 startUs = MicrosecondsToPrompt();
    ASSERT_GT(startUs, 0);
    int roundsThatLeftHalfBuilt = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        removeDatabase();
        {
            TerminalRun killed("LABUSER");
            ASSERT_TRUE(killed.started());
            QThread::usleep(static_cast<unsigned long>(random.bounded(static_cast<int>(startUs))));
            kill(killed.pid(), SIGKILL);
            killed.end();
        }
        roundsThatLeftHalfBuilt += halfBuilt().isEmpty() ? 0 : 1;

        TerminalRun next("LABUSER");
        ASSERT_TRUE(next.waitFor("Password: ")) << next.output().toStdString();
        EXPECT_EQ(halfBuilt(), QStringList());
        EXPECT_TRUE(QFileInfo::exists(database()));
    }
    EXPECT_GT(roundsThatLeftHalfBuilt, 0) << "no kill fell while the database was built";
}

} // namespace
