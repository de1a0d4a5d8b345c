#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/ChildRun.h"
#include "support/RunSamples.h"
#include "support/ShippedReagents.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <random>

namespace {

// The entries on the worklist at the start of every round.
constexpr int Entries = 60;
constexpr int Rounds = 12;
// A kill falls after a few samples were stored (none to three), anywhere within the next
// moments: while tests are sampled and measured, and while a sample is being stored.
constexpr int MostSamplesBeforeKill = 3;
constexpr int LongestWaitBeforeKillMs = 40;

// A child program runs the worklist on the simulated instrument and is killed at a random
// moment, round after round; each round checks what the kill left, the next one what the
// restart made of it.
class KilledRunTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const QByteArray reagents = ShippedReagentLines();
        ASSERT_FALSE(reagents.isEmpty());
        QFile file(messageFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reagents);
        file.close();
        ASSERT_NO_FATAL_FAILURE(open());
        RegisterStoreComponents();
        fillWorklist();
        close();
    }

    void TearDown() override
    {
        close();
        ComponentRegistry::instance().clear();
        AppFixture::TearDown();
    }

    void open()
    {
        OpenResult opened = Database::open(dataDir() + QStringLiteral("/killed.db"));
        ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
        m_database = std::move(opened.database);
        SetCurrentDatabase(m_database);
    }

    void close()
    {
        SetCurrentDatabase(nullptr);
        m_database.reset();
    }

    qint64 count(const QString &statement) const
    {
        return QueryValue(m_database->connection(), statement).toLongLong();
    }

    // Fills the worklist up to its full number of entries again, on the cups free now, so that
    // every round has entries to run and none waits for samples that cannot come.
    void fillWorklist()
    {
        for (int cup = 1; cup <= Entries; ++cup) {
            if (count(QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE"
                                     " Worklist_SampleCupNum = %1")
                          .arg(cup)) == 0)
                RunSamples::AddPatient(qint16(cup), QStringLiteral("K%1").arg(++m_made));
        }
    }

    // The shipped carousel: the tests run from it as on a first start.
    QString messageFile() const { return tempPath(QStringLiteral("reagents.msg")); }

    // Runs the program until `done` holds for what it said, then kills it; gives what it said.
    QStringList runUntil(const std::function<bool(const QStringList &)> &done, int timeoutMs)
    {
        return RunUntilKilled(QStringLiteral(SIMULATED_WORKLIST_RUN),
                              {dataDir() + QStringLiteral("/killed.db"), messageFile()}, done,
                              timeoutMs);
    }

    qint64 inProcess() const
    {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE Worklist_SampleStatus <> 0"));
    }

    // The entries in process whose finished sample the kill left in the journal of received
    // lines: the next start stores them before its run, so they do not run again.
    qint64 finishedInJournal() const
    {
        static const QRegularExpression Entry(QStringLiteral("^FINISHED \\d+ .*\\bENTRY=(\\d+) "));
        QStringList entries;
        for (const ReceivedJournal::Record &record :
             ReceivedJournal(dataDir() + QStringLiteral("/received.journal")).Read().waiting) {
            const QRegularExpressionMatch found = Entry.match(record.line);
            if (found.hasMatch())
                entries.append(found.captured(1));
        }
        return entries.isEmpty()
                   ? 0
                   : count(QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE"
                                          " Worklist_SampleStatus <> 0 AND Worklist_ID IN (%1)")
                               .arg(entries.join(QLatin1Char(','))));
    }

    // What any kill may leave: whole samples, no entry stored twice, no entry both stored and
    // waiting, and every entry made either waiting or stored.
    void checkWhatTheKillLeft() const
    {
        EXPECT_EQ(QueryValue(m_database->connection(), QStringLiteral("PRAGMA integrity_check")),
                  QStringLiteral("ok"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT Samples_WorklistID FROM"
                                       " Samples GROUP BY Samples_WorklistID"
                                       " HAVING COUNT(*) > 1)")),
                  0)
            << "an entry stored twice";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Samples"
                                       " JOIN Worklist ON Worklist_ID = Samples_WorklistID")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT (SELECT COUNT(*) FROM Worklist)"
                                       " + (SELECT COUNT(DISTINCT Samples_WorklistID)"
                                       " FROM Samples)")),
                  m_made);
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM Samples s WHERE NOT EXISTS"
                                 " (SELECT 1 FROM Results WHERE Res_SamplesID = s.Samples_ID)")),
            0);
    }

    std::shared_ptr<Database> m_database;
    // The entries put on the worklist so far.
    qint64 m_made = 0;
};

// How many samples the program said it stored.
qsizetype StoredCount(const QStringList &said)
{
    return std::count_if(said.cbegin(), said.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("stored "));
    });
}

// The report of the entries run again; its count comes first.
std::optional<qint64> CountRunAgain(const QStringList &said)
{
    const QString prefix = QStringLiteral("report %1 ").arg(InstrumentLinkError::EntriesRunAgain);
    for (const QString &line : said) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    return std::nullopt;
}

TEST_F(KilledRunTest, EveryEntryEndsWithExactlyOneSampleHoweverOftenTheRunIsKilled)
{
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    qint64 leftInProcess = 0;
    qint64 roundsWithEntriesLeft = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const qsizetype samples = random.bounded(MostSamplesBeforeKill + 1);
        const int waitMs = random.bounded(LongestWaitBeforeKillMs);
        QElapsedTimer sinceSamples;
        const QStringList said = runUntil(
            [&](const QStringList &lines) {
                if (lines.contains(QStringLiteral("started")) && !sinceSamples.isValid() &&
                    StoredCount(lines) >= samples)
                    sinceSamples.start();
                return sinceSamples.isValid() && sinceSamples.elapsed() >= waitMs;
            },
            30000);
        ASSERT_TRUE(said.contains(QStringLiteral("started"))) << said.join('\n').toStdString();
        // The entries the last kill left in process, but for those whose finished sample it
        // left in the journal, are the ones this start ran again. The
        // report comes in the first cycle, before any sample: a kill may fall before it only
        // when no sample was stored.
        const std::optional<qint64> runAgain = CountRunAgain(said);
        // (What the start stored from the journal it said before it started.)
        const qsizetype storedInRun =
            StoredCount(said.mid(said.indexOf(QStringLiteral("started"))));
        if (runAgain || (leftInProcess > 0 && storedInRun > 0)) {
            EXPECT_EQ(runAgain, std::optional<qint64>(leftInProcess))
                << said.join('\n').toStdString();
        }

        ASSERT_NO_FATAL_FAILURE(open());
        checkWhatTheKillLeft();
        leftInProcess = inProcess() - finishedInJournal();
        roundsWithEntriesLeft += leftInProcess > 0 ? 1 : 0;
        fillWorklist();
        close();
    }
    EXPECT_GT(roundsWithEntriesLeft, 0) << "no kill fell in the middle of a run";

    ASSERT_NO_FATAL_FAILURE(open());
    const qint64 waiting = count(QStringLiteral("SELECT COUNT(*) FROM Worklist"));
    close();
    runUntil([&](const QStringList &said) { return StoredCount(said) >= waiting; }, 120000);

    ASSERT_NO_FATAL_FAILURE(open());
    checkWhatTheKillLeft();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 0) << "an entry never ran";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Samples")), m_made);
}

} // namespace
