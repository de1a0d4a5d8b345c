// The program on the serial instrument while another program holds the database locked, or while
// its disk is full: the finished samples it receives are on the disk as they arrive, and wait
// there. Stopped by the system (SIGTERM) it says so and ends as it does without samples waiting,
// and its events reach the session event log at the next start; killed, it says nothing. Either
// way its next start stores every one of them, once, before its run.
// The database's pages are read behind the start, and the operator logs in before their verdict:
// nothing waits for the check, and the database takes no write until it has passed. When it
// fails, every line stays waiting in the journal, the lines an earlier run left there and those
// received meanwhile alike, each finished sample is named in the unfiled results too, the
// session's events are kept aside, the operator is told, and the program ends as a start that
// refused the file does, the file as it was.
#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/MainErrors.h"
#include "components/OperatorAccounts.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/UnfiledResults.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/DamagedRows.h"
#include "support/LockHolder.h"
#include "support/LoggedInOperator.h"
#include "support/LoggedInRun.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/RunSamples.h"
#include "support/SerialCable.h"
#include "support/SerialLab.h"
#include "support/SmallDisk.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <cstdio>

namespace {

constexpr int Samples = 5;
constexpr int KeptByAnEarlierRun = 3;

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a session ends, each way that a test tries.
const struct Stop
{
    const char *what;
    int signal;
} Stops[] = {{"stop from the system", SIGTERM}, {"kill", SIGKILL}};

class SerialStopTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!PtyPair::SocatInstalled())
            SKIP_OR_FAIL_WITHOUT_TOOL("socat is not installed: no serial line to start on");
    }

    void TearDown() override
    {
        qunsetenv("TESSARYN_TEST_CHECK_GATE");
        ComponentRegistry::instance().clear();
        AppFixture::TearDown();
    }

    // The program's settings and database in folders of their own, as its first start makes
    // them, with the serial line and a patient entry for every sample on the worklist.
    void prepare(const QString &folder, const QString &device)
    {
        const QString failure = m_lab.Prepare(tempPath(folder));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_lab.UseDevice(device);
        m_lines.clear();
        for (qint16 cup = 1; cup <= Samples; ++cup) {
            const QString accession = QStringLiteral("S%1").arg(cup);
            const qint32 entry = RunSamples::AddPatient(cup, accession);
            m_lines.append(RunSamples::FinishedTshLine(
                9000 + cup, entry, cup, accession, QStringLiteral("2026-12-14T10:15:0%1").arg(cup),
                m_lab.KitLot()));
        }
        // There before the start: the program adds none while its database takes no write.
        New<OperatorAccounts>()->AddOperator(LoggedInOperator::UserID, LoggedInOperator::Password);
        m_lab.CloseDatabase();
    }

    // Each sample's instrument id with the count of its stored samples.
    QString stored() const
    {
        OpenResult opened = Database::open(m_lab.DatabasePath());
        if (!opened.isOpen())
            return opened.message;
        return QueryValue(opened.database->connection(),
                          QStringLiteral("SELECT group_concat(Samples_SampleID || 'x' || n, ' ')"
                                         " FROM (SELECT Samples_SampleID, COUNT(*) AS n"
                                         " FROM Samples GROUP BY Samples_SampleID"
                                         " ORDER BY Samples_SampleID)"));
    }

    // Another program writes the database's log back into it and cuts it to nothing: the log
    // holds no room then that the database could be given, and a full disk refuses its writes.
    void writeLogBack() const
    {
        OpenResult opened = Database::open(m_lab.DatabasePath());
        ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
        EXPECT_EQ(QueryValue(opened.database->connection(),
                             QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")),
                  QStringLiteral("0"))
            << "written back whole";
    }

    // The stopped session's own events, which the database did not take then, are written
    // before the next session's start, in the order they came: the samples waited, the session
    // ended, and they wait in the journal.
    void expectStoppedSessionsEventsKept() const
    {
        const QStringList codes = eventCodes();
        const qsizetype nextStart = codes.lastIndexOf(QStringLiteral("30053"));
        const qsizetype waited = codes.indexOf(QStringLiteral("30988"));
        const qsizetype ended = codes.indexOf(QStringLiteral("30055"));
        const qsizetype left = codes.indexOf(QStringLiteral("30999"));
        EXPECT_TRUE(0 < waited && waited < ended && ended < left && left < nextStart)
            << codes.join(QLatin1Char(' ')).toStdString();
    }

    // The codes of the session events, in the order they were kept.
    QStringList eventCodes() const
    {
        OpenResult opened = Database::open(m_lab.DatabasePath());
        if (!opened.isOpen())
            return {opened.message};
        return QueryValue(opened.database->connection(),
                          QStringLiteral("SELECT group_concat(SE_Code, ' ') FROM"
                                         " (SELECT SE_Code FROM SessionEvents ORDER BY SE_ID)"))
            .split(QLatin1Char(' '));
    }

    SerialLab m_lab;
    QStringList m_lines;
};

TEST_F(SerialStopTest, SamplesWaitingForTheLockAreStoredOnceByTheNextStart)
{
    for (const Stop &c : Stops) {
        SCOPED_TRACE(c.what);
        SerialCable cable;
        ASSERT_TRUE(cable.Start()) << cable.Failure().toStdString();
        FakeInstrument &instrument = cable.Instrument();
        ASSERT_NO_FATAL_FAILURE(prepare(QString::fromLatin1(c.what), cable.ProgramEnd()));

        {
            LoggedInRun first;
            ASSERT_FALSE(first.waitForSession().isEmpty()) << "the first session did not start";
            std::optional<LockHolder> lock(std::in_place, m_lab.DatabasePath());
            // The first sample meets the lock, and the operator is told that samples wait;
            // the others arrive meanwhile.
            instrument.Send(m_lines.first());
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return m_lab.Waiting() == 1; }, LoggedInRun::PatienceMs));
            for (const QString &line : m_lines.mid(1))
                instrument.Send(line);
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_lab.Waiting() == Samples; },
                                        LoggedInRun::PatienceMs));
            QElapsedTimer stopping;
            stopping.start();
            ASSERT_TRUE(first.stop(c.signal));
            std::printf("%s while %d samples waited: ended after %lld ms\n", c.what, Samples,
                        static_cast<long long>(stopping.elapsed()));
            EXPECT_EQ(m_lab.Waiting(), Samples);
            if (c.signal == SIGTERM) {
                EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(first.process().exitCode(), 0);
                EXPECT_TRUE(first.errorOutput().contains(
                    QStringLiteral("5 finished samples and 0 test statuses wait in %1; the next "
                                   "start stores them before its run")
                        .arg(m_lab.JournalPath())))
                    << first.errorOutput().toStdString();
            }
        }
        EXPECT_EQ(stored(), QString());

        LoggedInRun second;
        ASSERT_FALSE(second.waitForSession().isEmpty()) << "the second session did not start";
        EXPECT_EQ(stored(), QStringLiteral("9001x1 9002x1 9003x1 9004x1 9005x1"));
        EXPECT_TRUE(ReceivedJournal(m_lab.JournalPath()).Read().waiting.isEmpty())
            << "nothing waits any more";
        if (c.signal == SIGTERM)
            expectStoppedSessionsEventsKept();
        ASSERT_TRUE(second.stop(SIGTERM));
        ComponentRegistry::instance().clear();
    }
}

// The data folder on a small disk that another program fills while the instrument sends: the
// lines received then are kept in the room the journal set aside, whatever stops the program,
// and the next start, once the disk has room again, stores each of them once.
TEST_F(SerialStopTest, LinesReceivedOnAFullDiskAreStoredOnceByTheNextStart)
{
    for (const Stop &c : Stops) {
        SCOPED_TRACE(c.what);
        const QString folder = QStringLiteral("full disk, ") + QString::fromLatin1(c.what);
        SmallDisk disk(tempPath(folder) + QStringLiteral("/data"), 8 * 1024 * 1024);
        if (!disk.Failure().isEmpty())
            SKIP_OR_FAIL_WITHOUT_TOOL(disk.Failure().toStdString());
        SerialCable cable;
        ASSERT_TRUE(cable.Start()) << cable.Failure().toStdString();
        FakeInstrument &instrument = cable.Instrument();
        ASSERT_NO_FATAL_FAILURE(prepare(folder, cable.ProgramEnd()));
        {
            LoggedInRun first;
            ASSERT_FALSE(first.waitForSession().isEmpty()) << "the first session did not start";
            instrument.Send(m_lines.first());
            ASSERT_TRUE(QTest::qWaitFor([&] { return stored() == QStringLiteral("9001x1"); },
                                        LoggedInRun::PatienceMs))
                << first.errorOutput().toStdString();
            ASSERT_NO_FATAL_FAILURE(writeLogBack());
            ASSERT_TRUE(disk.Fill()) << "the disk kept room";
            for (const QString &line : m_lines.mid(1))
                instrument.Send(line);
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_lab.Waiting() == Samples - 1; },
                                        LoggedInRun::PatienceMs));
            ASSERT_TRUE(first.stop(c.signal));
        }
        disk.Free();

        LoggedInRun second;
        ASSERT_FALSE(second.waitForSession().isEmpty()) << "the second session did not start";
        EXPECT_EQ(stored(), QStringLiteral("9001x1 9002x1 9003x1 9004x1 9005x1"));
        if (c.signal == SIGTERM)
            expectStoppedSessionsEventsKept();
        ASSERT_TRUE(second.stop(SIGTERM));
        ComponentRegistry::instance().clear();
    }
}

TEST_F(SerialStopTest, AFileRefusedAfterTheLogInKeepsEveryLineThatWaitedOrArrived)
{
    SerialCable cable;
    ASSERT_TRUE(cable.Start()) << cable.Failure().toStdString();
    ASSERT_NO_FATAL_FAILURE(prepare(QStringLiteral("refused"), cable.ProgramEnd()));
    {
        ReceivedJournal journal(m_lab.JournalPath());
        QString problem;
        for (const QString &line : m_lines.mid(0, KeptByAnEarlierRun))
            ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(MakeDatabaseWithDamagedRows(m_lab.DatabasePath()));
    const QByteArray damaged = Bytes(m_lab.DatabasePath());
    const QString checkMayEnd = tempPath(QStringLiteral("check-may-end"));
    qputenv("TESSARYN_TEST_CHECK_GATE", checkMayEnd.toLocal8Bit());

    LoggedInRun run;
    ASSERT_FALSE(run.waitForSession().isEmpty())
        << "no session before the check ended: " << run.said().join(u'\n').toStdString()
        << run.errorOutput().toStdString();
    // The session runs on the serial line while the check is held: the lines sent now are
    // journaled by its port and wait behind those an earlier run left.
    for (const QString &line : m_lines.mid(KeptByAnEarlierRun))
        cable.Instrument().Send(line);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_lab.Waiting() == Samples; }, LoggedInRun::PatienceMs))
        << m_lab.Waiting() << " lines wait";
    QFile(checkMayEnd).open(QIODevice::WriteOnly);

    ASSERT_TRUE(run.waitForEnd()) << "the program ran on: " << run.said().join(u'\n').toStdString()
                                  << run.errorOutput().toStdString();
    EXPECT_EQ(run.process().exitCode(), 1);
    const QString told = run.said().filter(QStringLiteral("told: ")).join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(QStringLiteral("is damaged")) &&
                told.contains(QStringLiteral("The session has ended")))
        << run.said().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(m_lab.Waiting(), Samples);
    const QString unfiled = QString::fromUtf8(Bytes(UnfiledResults::Path()));
    for (const QString &line : m_lines)
        EXPECT_TRUE(unfiled.contains(line)) << unfiled.toStdString();
    QList<qint32> aside;
    for (const EventsKeptAside::Event &event : EventsKeptAside::Kept())
        aside.append(event.number);
    for (const qint32 number :
         {MainError::SessionStartedStandard, InstrumentSystemError::SamplesWaitForStore,
          MainError::SessionEnded, InstrumentSystemError::WaitingSamplesNotStored})
        EXPECT_TRUE(aside.contains(number)) << number;
    EXPECT_EQ(Bytes(m_lab.DatabasePath()), damaged);
}

} // namespace
