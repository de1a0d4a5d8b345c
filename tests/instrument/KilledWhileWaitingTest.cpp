#include "components/ComponentRegistry.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/ChildRun.h"
#include "support/LockHolder.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/RunSamples.h"
#include "support/SerialCable.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <random>

namespace {

constexpr int Rounds = 20;
constexpr int SamplesPerRound = 6;
// A kill falls once the program has received one to all of the round's samples, anywhere within
// the next moments: while they are written to the journal and wait, and, in the rounds where the
// lock goes first, while they are stored and leave the journal.
constexpr int LongestWaitBeforeKillMs = 40;
// Every third round the other program lets go of its lock before the kill; every fifth it holds
// it from before the start, so that what the last round left waits at the start too.
constexpr int RoundsBetweenLetGo = 3;
constexpr int RoundsBetweenLockedStarts = 5;

// A child program takes finished samples from a serial line into a database that another
// program (this test) holds locked, so that they wait, and is killed at a random moment, round
// after round; a last run, not killed, stores what the kills left. Every sample the program said
// it received must then be stored exactly once.
class KilledWhileWaitingTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!PtyPair::SocatInstalled())
            SKIP_OR_FAIL_WITHOUT_TOOL("socat is not installed");
        OpenResult opened = Database::open(databasePath());
        ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
        m_database = std::move(opened.database);
        SetCurrentDatabase(m_database);
        RegisterStoreComponents();
        m_kitLot = RunSamples::KitLotOf(*m_database, QStringLiteral("TSH"));
        for (qint16 cup = 1; cup <= Rounds * SamplesPerRound; ++cup)
            m_entries.append(RunSamples::AddPatient(cup, QStringLiteral("K%1").arg(cup)));
    }

    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        m_database.reset();
        ComponentRegistry::instance().clear();
        AppFixture::TearDown();
    }

    QString databasePath() const { return dataDir() + QStringLiteral("/waiting.db"); }

    // The finished line of the n-th sample (from 0), for its own entry and cup.
    QString finishedLine(int n) const
    {
        const auto cup = static_cast<qint16>(n + 1);
        return RunSamples::FinishedTshLine(SampleID(n), m_entries.at(n), cup,
                                           QStringLiteral("K%1").arg(cup),
                                           QStringLiteral("2026-12-14T10:%1:%2")
                                               .arg(n / 60, 2, 10, QLatin1Char('0'))
                                               .arg(n % 60, 2, 10, QLatin1Char('0')),
                                           m_kitLot);
    }

    static qint32 SampleID(int n) { return 8001 + n; }

    qint64 storedCount(qint32 sampleID) const
    {
        return QueryValue(m_database->connection(),
                          QStringLiteral("SELECT COUNT(*) FROM Samples WHERE Samples_SampleID = %1")
                              .arg(sampleID))
            .toLongLong();
    }

    std::shared_ptr<Database> m_database;
    qint32 m_kitLot = 0;
    QList<qint32> m_entries;
};

QList<qint32> Said(const QStringList &lines, const QString &what)
{
    QList<qint32> ids;
    for (const QString &line : lines) {
        if (line.startsWith(what + QLatin1Char(' ')))
            ids.append(line.section(QLatin1Char(' '), 1, 1).toInt());
    }
    return ids;
}

TEST_F(KilledWhileWaitingTest, EveryReceivedSampleIsStoredOnceHoweverOftenItsProgramIsKilled)
{
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QList<qint32> received;
    // What the program said in the round it received each sample, for a failure to show.
    QHash<qint32, QString> saidInRound;
    int killsWhileWaiting = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        SerialCable cable;
        ASSERT_TRUE(cable.Start()) << cable.Failure().toStdString();
        FakeInstrument &instrument = cable.Instrument();
        std::optional<LockHolder> lock;
        if (round % RoundsBetweenLockedStarts == 0)
            lock.emplace(databasePath());
        const bool letGo = round % RoundsBetweenLetGo == 2;
        const int receivedBeforeKill = 1 + random.bounded(SamplesPerRound);
        const int waitMs = random.bounded(LongestWaitBeforeKillMs);
        bool sent = false;
        QElapsedTimer sinceReceived;
        const QStringList said = RunUntilKilled(
            QStringLiteral(SERIAL_SAMPLE_RUN), {databasePath(), cable.ProgramEnd()},
            [&](const QStringList &lines) {
                if (!sent && lines.contains(QStringLiteral("started"))) {
                    if (!lock)
                        lock.emplace(databasePath());
                    for (int n = 0; n < SamplesPerRound; ++n)
                        instrument.Send(finishedLine(round * SamplesPerRound + n));
                    sent = true;
                }
                if (!sinceReceived.isValid() &&
                    Said(lines, QStringLiteral("received")).size() >= receivedBeforeKill) {
                    sinceReceived.start();
                    if (letGo)
                        lock.reset();
                }
                return sinceReceived.isValid() && sinceReceived.elapsed() >= waitMs;
            },
            60000);
        ASSERT_TRUE(sent) << said.join('\n').toStdString();
        const QList<qint32> now = Said(said, QStringLiteral("received"));
        ASSERT_GE(now.size(), receivedBeforeKill) << said.join('\n').toStdString();
        received += now;
        for (const qint32 id : now)
            saidInRound.insert(id, said.join('\n'));
        killsWhileWaiting += lock ? 1 : 0;
    }
    ASSERT_GT(killsWhileWaiting, 0);

    PtyPair pty;
    ASSERT_TRUE(pty.Start()) << pty.Failure().toStdString();
    // Only once it has started: a kill while it opens its port may leave the port's lock behind.
    const auto allStored = [&](const QStringList &lines) {
        return lines.contains(QStringLiteral("started")) &&
               std::all_of(received.cbegin(), received.cend(),
                           [this](qint32 id) { return storedCount(id) > 0; });
    };
    RunUntilKilled(QStringLiteral(SERIAL_SAMPLE_RUN), {databasePath(), pty.ProgramEnd()}, allStored,
                   60000);

    qint64 once = 0;
    QList<qint32> lost;
    QList<qint32> doubled;
    for (const qint32 id : received) {
        const qint64 stored = storedCount(id);
        once += stored == 1 ? 1 : 0;
        if (stored == 0)
            lost.append(id);
        if (stored > 1)
            doubled.append(id);
    }
    EXPECT_EQ(received.size(), QSet<qint32>(received.cbegin(), received.cend()).size())
        << "a line received twice";
    EXPECT_EQ(lost, QList<qint32>()) << "received and never stored";
    for (const qint32 id : lost)
        ADD_FAILURE() << "sample " << id << " was received in the round where the program said:\n"
                      << saidInRound.value(id).toStdString();
    EXPECT_EQ(doubled, QList<qint32>()) << "stored twice";
    // A kill may fall after the program took a line in and before it said so: that sample is
    // stored, once, though never said received.
    qint64 storedUnsaid = 0;
    for (int n = 0; n < Rounds * SamplesPerRound; ++n) {
        const qint64 stored = storedCount(SampleID(n));
        EXPECT_LE(stored, 1) << "sample " << SampleID(n) << " stored twice";
        storedUnsaid += stored == 1 && !received.contains(SampleID(n)) ? 1 : 0;
    }
    EXPECT_EQ(QueryValue(m_database->connection(),
                         QStringLiteral("SELECT COUNT(*) FROM Samples WHERE Samples_SampleID"
                                        " NOT BETWEEN %1 AND %2")
                             .arg(SampleID(0))
                             .arg(SampleID(Rounds * SamplesPerRound - 1)))
                  .toLongLong(),
              0)
        << "a sample stored that was never sent";
    std::printf("%d kill -9 rounds (%d while samples waited for the lock): %lld samples received,"
                " %lld stored once, %lld lost, %lld stored twice; %lld more stored once that the"
                " kill cut off before they were said received\n",
                Rounds, killsWhileWaiting, static_cast<long long>(received.size()),
                static_cast<long long>(once), static_cast<long long>(lost.size()),
                static_cast<long long>(doubled.size()), static_cast<long long>(storedUnsaid));
}

// Samples that waited for the lock go to the store several to a commit once it goes. A kill right
// after such a commit, before their lines are settled, leaves them stored and still waiting in the
// journal: the next start finds each stored and stores none of them again.
TEST_F(KilledWhileWaitingTest, AKillBetweenASharedCommitAndTheSettlingLeavesEachSampleStoredOnce)
{
    constexpr int Samples = 4;
    SerialCable cable;
    ASSERT_TRUE(cable.Start()) << cable.Failure().toStdString();
    std::optional<LockHolder> lock(std::in_place, databasePath());
    bool sent = false;
    const QStringList said = RunUntilKilled(
        QStringLiteral(SERIAL_SAMPLE_RUN),
        {databasePath(), cable.ProgramEnd(), QStringLiteral("--killed-after-shared-commit")},
        [&](const QStringList &lines) {
            if (!sent && lines.contains(QStringLiteral("started"))) {
                for (int n = 0; n < Samples; ++n)
                    cable.Instrument().Send(finishedLine(n));
                sent = true;
            }
            if (lock && Said(lines, QStringLiteral("received")).size() == Samples)
                lock.reset();
            return false;
        },
        20000);
    ASSERT_FALSE(lock) << said.join('\n').toStdString();
    EXPECT_EQ(ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting.size(), Samples)
        << "killed after the commit and before the settling";
    for (int n = 0; n < Samples; ++n)
        EXPECT_EQ(storedCount(SampleID(n)), 1) << "sample " << SampleID(n) << " before the start";

    PtyPair pty;
    ASSERT_TRUE(pty.Start()) << pty.Failure().toStdString();
    RunUntilKilled(
        QStringLiteral(SERIAL_SAMPLE_RUN), {databasePath(), pty.ProgramEnd()},
        [](const QStringList &lines) { return lines.contains(QStringLiteral("started")); }, 60000);

    for (int n = 0; n < Samples; ++n)
        EXPECT_EQ(storedCount(SampleID(n)), 1) << "sample " << SampleID(n) << " after the start";
    EXPECT_TRUE(ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting.isEmpty());
}

} // namespace
