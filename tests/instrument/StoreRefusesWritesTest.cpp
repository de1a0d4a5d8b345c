#include "JournalHoldsNothing.h"
#include "StoreLinkFixture.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/RunMessage.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/LockHolder.h"
#include "support/RunSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace RunSamples;

class StoreRefusesWritesTest : public StoreLinkFixture
{
protected:
    QByteArray FinishedLine(qint32 sampleID, qint32 entry, qint16 cup) const
    {
        return (FinishedTshLine(sampleID, entry, cup, QStringLiteral("W%1").arg(cup),
                                QStringLiteral("2026-12-14T10:15:00"),
                                KitLotOf(*m_database, QStringLiteral("TSH"))) +
                QLatin1Char('\n'))
            .toUtf8();
    }
};

// Over the serial line, where a finished sample is reported once: while another program holds
// the database, the samples wait with their entries on the worklist, and so do the test statuses
// that came between them; once it lets go they are stored in the order they came, each once,
// and the operator was told once of each turn.
TEST_F(StoreRefusesWritesTest, FinishedSamplesWaitForTheLockAndAreStoredInOrderOnce)
{
    const qint32 entries[] = {AddPatient(12, QStringLiteral("W12")),
                              AddPatient(13, QStringLiteral("W13")),
                              AddPatient(14, QStringLiteral("W14"))};
    const qint32 started = AddPatient(15, QStringLiteral("W15"));
    StartByteLine();
    // Waiting out a lock takes this long instead of seconds.
    SqlQuery(*m_database, QStringLiteral("PRAGMA busy_timeout = 50")).exec();
    LockHolder another(m_database->path());

    Arrive(FinishedLine(8001, entries[0], 12) + FinishedLine(8002, entries[1], 13));
    Arrive(QStringLiteral("TESTSTATUS %1 TEST=TSH KIT=%2 STATUS=2\n")
               .arg(started)
               .arg(KitLotOf(*m_database, QStringLiteral("TSH")))
               .toUtf8());
    Arrive(FinishedLine(8003, entries[2], 14));

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 4)
        << RunState().toStdString();
    EXPECT_EQ(ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting.size(), 4);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SamplesWaitForStore});
    EXPECT_TRUE(ReportedAdditions().value(0).contains(
        QStringLiteral("FINISHED 8001 ENTRY=%1 (cup 12)").arg(entries[0])))
        << ReportedAdditions().value(0).toStdString();
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 0);

    another.LetGo();
    ASSERT_TRUE(WaitUntil(
        [this] { return Count(QStringLiteral("SELECT COUNT(*) FROM Samples")) == 3; }, 60000))
        << RunState().toStdString();

    EXPECT_EQ(QueryValue(m_database->connection(),
                         QStringLiteral("SELECT group_concat(Samples_WorklistID, ' ') FROM"
                                        " (SELECT Samples_WorklistID FROM Samples"
                                        " ORDER BY Samples_ID)")),
              QStringLiteral("%1 %2 %3").arg(entries[0]).arg(entries[1]).arg(entries[2]));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Results")), 3);
    EXPECT_EQ(RunState(),
              QStringLiteral("3 samples, 3 results; entries %1:2; tests %1:TSH:2").arg(started));
    EXPECT_TRUE(JournalHoldsNothing()) << "nothing waits any more";
    EXPECT_EQ(ReportedNumbers(), (QList<qint32>{InstrumentSystemError::SamplesWaitForStore,
                                                InstrumentSystemError::WaitingSamplesStored}));
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 3);
}

// The port has each finished sample on the disk as it reads it; storing one never takes another
// off the disk that has not been stored yet, so that a stop at any moment loses neither.
TEST_F(StoreRefusesWritesTest, AStoredSampleLeavesTheJournalAloneWithTheOthers)
{
    const qint32 first = AddPatient(12, QStringLiteral("W12"));
    const qint32 second = AddPatient(13, QStringLiteral("W13"));
    StartByteLine();
    QStringList onDiskWhenTheFirstWasAnnounced;
    class Announced final : public ISubscriber
    {
    public:
        std::function<void()> then;
        bool OnPublisherEvent(qint32, const QVariant &) override
        {
            if (then)
                std::exchange(then, {})();
            return true;
        }
    } announced;
    announced.then = [&] {
        for (const ReceivedJournal::Record &record :
             ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting)
            onDiskWhenTheFirstWasAnnounced.append(record.line);
    };
    const qint32 cookie = m_resultChannel->Subscribe(ResultDataEvent::NewResult, &announced);

    Arrive(FinishedLine(8001, first, 12) + FinishedLine(8002, second, 13));
    m_resultChannel->Unsubscribe(ResultDataEvent::NewResult, cookie);

    EXPECT_EQ(onDiskWhenTheFirstWasAnnounced,
              QStringList{QString::fromUtf8(FinishedLine(8002, second, 13)).trimmed()});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 2);
    EXPECT_TRUE(JournalHoldsNothing()) << "nothing waits any more";
}

// A stop may fall after the store took a sample and before its line left the journal: the next
// start finds that sample stored and does not store it again, and stores the lines after it.
TEST_F(StoreRefusesWritesTest, ASampleStoredJustBeforeAStopIsNotStoredAgainByTheNextStart)
{
    const qint32 first = AddPatient(12, QStringLiteral("W12"));
    const qint32 second = AddPatient(13, QStringLiteral("W13"));
    // The run that wrote the journal has ended.
    m_system.reset();
    ReceivedJournal journal(ReceivedJournal::InDataFolder());
    QString problem;
    for (const QByteArray &line : {FinishedLine(8001, first, 12), FinishedLine(8002, second, 13)})
        ASSERT_TRUE(journal.Append(QString::fromUtf8(line).trimmed(), &problem))
            << problem.toStdString();
    New<SampleStore>()->StoreFinishedSample(RunMessage::ReadFinished(
        InstrumentMessage::Parse(QString::fromUtf8(FinishedLine(8001, first, 12)).trimmed())));

    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetLinkChannel(std::make_shared<FakeEventChannel>(0));

    ASSERT_TRUE(WaitUntil([] { return JournalHoldsNothing(); }));
    EXPECT_EQ(QueryValue(m_database->connection(),
                         QStringLiteral("SELECT group_concat(Samples_SampleID, ' ') FROM"
                                        " (SELECT Samples_SampleID FROM Samples"
                                        " ORDER BY Samples_ID)")),
              QStringLiteral("8001 8002"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 0);
    EXPECT_TRUE(JournalHoldsNothing()) << "nothing waits any more";
    EXPECT_TRUE(ReportedNumbers().isEmpty());
}

} // namespace
