#include "FakeRunComponents.h"
#include "JournalHoldsNothing.h"
#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/InstrumentLink.h"
#include "components/ReviewData.h"
#include "components/StoreErrors.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/files/RoomFile.h"
#include "platform/instrument/LinesNotKept.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/RunMessage.h"
#include "support/AnotherUser.h"
#include "support/DiskFaults.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QString SampleLine =
    QStringLiteral("SAMPLE 5001 CUP=3 STATUS=10 ACC=A100 LAST=\"van Dyke\" FIRST=Ann");
const QString Finished = QStringLiteral(
    "FINISHED 5001 KIND=1 ENTRY=42 CUP=3 READ=2026-12-14T10:15:00 ACC=A100 LAST=\"van Dyke\" "
    "FIRST=Ann T1=TSH S1=20 V1=2.346 CPS1=2845 KIT1=88 AT1=2026-12-14T10:14:00 DEC1=2 "
    "T2=FT4 S2=20 V2=1.5 CPS2=2000 KIT2=89 AT2=2026-12-14T10:14:30 DEC2=2 REP2=1990,2010 "
    "RESULTS=2");
const QString Adjustor = QStringLiteral(
    "FINISHED 5002 KIND=3 ENTRY=43 CUP=4 READ=2026-12-14T10:20:00 ADJUSTOR=9 T1=TSH S1=20 "
    "V1=19.5 CPS1=20000 KIT1=88 AT1=2026-12-14T10:19:00 REP1=19900,20100,20000 RESULTS=1");

// The text of a stored result as the review, the reports and the LIS read it: here its key,
// the number format asked for and a unit.
class KeyedResultTexts final : public ResultTextCollab
{
public:
    QString GetResultText(qint32 lResultID, qint16 nMode) override
    {
        return QStringLiteral("%1#%2").arg(lResultID).arg(nMode);
    }
    QString Units() override { return QStringLiteral("u"); }
    QString Flags() override { return QString(); }
    bool IsNormal() override { return true; }
};

// The system object of SystemFixture with a fake store of finished samples registered.
class SystemStoreTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ComponentRegistry::instance().registerFactory<SampleStore>(
            [store = m_store] { return store; });
        ComponentRegistry::instance().registerFactory<ResultTextCollab>(
            [] { return std::make_shared<KeyedResultTexts>(); });
        HandOverResultChannel();
    }

    std::shared_ptr<FakeSampleStore> m_store = std::make_shared<FakeSampleStore>();
};

TEST_F(SystemStoreTest, AFinishedSampleIsStoredFirstAndThenAnnounced)
{
    Feed({SampleLine});
    m_resultChannel->ClearPublished();
    qsizetype publishedWhileStoring = -1;
    m_store->whileStoring = [&] {
        publishedWhileStoring = m_resultChannel->Published().size();
    };

    Feed({Finished});

    EXPECT_EQ(publishedWhileStoring, 0);
    ASSERT_EQ(m_store->samples.size(), 1);
    const FinishedSample &stored = m_store->samples[0];
    EXPECT_EQ(stored.WorklistID, 42);
    EXPECT_EQ(stored.Results.size(), 2);
    EXPECT_EQ(stored.Results[1].Replicates, (QList<double>{1990, 2010}));
    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::SampleStatusChanged, ResultDataEvent::NewResult,
                             ResultDataEvent::NewResult, ResultDataEvent::WorklistStatuses}));
    EXPECT_EQ(m_resultChannel->DataOf(ResultDataEvent::WorklistStatuses)[0].toList(),
              QVariantList{42})
        << "the entry that finished";
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());

    const QVariantMap first = m_resultChannel->DataOf(ResultDataEvent::NewResult)[0].toMap();
    EXPECT_EQ(first.value("Result").toString(), "100#1 u")
        << "the stored result's text and unit, as every other screen shows them";
    EXPECT_EQ(first.value("SampleID").toInt(), 5001);
    ResultSummaryRecord latest;
    m_system->GetLatestResult(latest);
    EXPECT_EQ(latest.Cup, "3");
    EXPECT_EQ(latest.Accession, "A100");
    EXPECT_EQ(latest.Test, "FT4");
    EXPECT_EQ(latest.Result, "101#1 u");
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::Done);
    EXPECT_EQ(sample.LastName, "van Dyke");
}

// Reads the latest result at each announcement, as the home screen's list does.
class LatestResultReader final : public ISubscriber
{
public:
    explicit LatestResultReader(const InstrumentSystem &system) : m_system(system) {}
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        ResultSummaryRecord record;
        m_system.GetLatestResult(record);
        tests.append(record.Test + QLatin1Char('=') + record.Result);
        return true;
    }
    QStringList tests;

private:
    const InstrumentSystem &m_system;
};

TEST_F(SystemStoreTest, EachResultOfASampleIsTheLatestWhenItIsAnnounced)
{
    LatestResultReader reader(*m_system);
    m_resultChannel->Subscribe(ResultDataEvent::NewResult, &reader);
    Feed({Finished});
    EXPECT_EQ(reader.tests, (QStringList{"TSH=100#1 u", "FT4=101#1 u"}));
}

TEST_F(SystemStoreTest, ASampleNotReportedBeforeIsAnnouncedAsNewAndAFailedTestShowsItsRemark)
{
    QString line = Finished;
    line.replace("S2=20 V2=1.5", "S2=10 X2=\"Probe blocked\"");
    Feed({line});
    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::SampleReported, ResultDataEvent::NewResult,
                             ResultDataEvent::NewResult, ResultDataEvent::WorklistStatuses}));
    ResultSummaryRecord latest;
    m_system->GetLatestResult(latest);
    EXPECT_EQ(latest.Result, "Probe blocked");
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::TestFailed);
}

// The store keys the kit lot it adjusted its own way: the adjustment reaches the kits of the
// instrument's packs of that lot (their ids the instrument's), whatever they said of their
// adjustment before, and no kit the instrument happens to know by the store's key.
TEST_F(SystemStoreTest, AnAdjustmentThatChangedTheKitReachesTheKitStatus)
{
    Feed({"KIT 4788 MODE=15 EXP=2049-06-30", "KIT 17 MODE=10 EXP=2049-01-31",
          "REAGENT 1 TEST=3 NAME=TSH COLOR=0x8080FF LOT1=4788/201/101/88",
          "REAGENT 2 TEST=3 NAME=TSH COLOR=0x8080FF PART=1 LOT1=4788/201/101/88",
          "REAGENT 3 TEST=4 NAME=FT4 COLOR=0x80FF80 LOT1=17/202/102/89"});
    KitStatusRecord kit;
    kit.KitID = 17;
    kit.StatusMode = 10;
    kit.LastAdjustment = QDateTime(QDate(2026, 12, 14), QTime(10, 20));
    kit.AdjustmentDue = QDateTime(QDate(2027, 1, 13), QTime(10, 20));
    kit.KitExpiration = QDateTime(QDate(2027, 6, 30), QTime(0, 0));
    m_store->kitStatus = kit;
    m_store->adjustedTest = QStringLiteral("TSH");
    m_store->adjustedKitLot = 88;
    m_resultChannel->ClearPublished();

    Feed({Adjustor});

    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::SampleReported, ResultDataEvent::NewResult,
                             ResultDataEvent::Reagents, ResultDataEvent::WorklistStatuses}));
    KitStatusRecord answered;
    m_system->GetKitStatus(4788, true, answered);
    EXPECT_EQ(answered.StatusMode, PackKitMode::Adjusted);
    EXPECT_EQ(answered.LastAdjustment, kit.LastAdjustment);
    EXPECT_EQ(answered.AdjustmentDue, kit.AdjustmentDue);
    EXPECT_EQ(answered.KitExpiration.date(), QDate(2049, 6, 30)) << "the instrument's expiry stays";
    KitStatusRecord other;
    m_system->GetKitStatus(17, true, other);
    EXPECT_EQ(other.KitExpiration.date(), QDate(2049, 1, 31));
    EXPECT_TRUE(other.LastAdjustment.isNull()) << "the FT4 pack's kit is not the lot adjusted";
    EXPECT_EQ(m_store->samples.value(0).AdjustorsID, 9);
}

// The statuses go to the store together; once it has them, the entries they concern are
// announced, each once, for a list of the worklist on view. Statuses refused announce nothing.
TEST_F(SystemStoreTest, TestStatusesGoToTheStoreTogetherAndTheirEntriesAreAnnouncedOnce)
{
    Feed({"TESTSTATUS 42 TEST=TSH KIT=88 STATUS=2", "TESTSTATUS 42 TEST=TSH KIT=88 STATUS=3",
          "TESTSTATUS 43 TEST=FT4 KIT=89 STATUS=2"});
    EXPECT_EQ(m_store->statusWrites, 1);
    ASSERT_EQ(m_store->statuses.size(), 3);
    EXPECT_EQ(m_store->statuses[1].worklistID, 42);
    EXPECT_EQ(m_store->statuses[1].testName, "TSH");
    EXPECT_EQ(m_store->statuses[1].kitLot, 88);
    EXPECT_EQ(m_store->statuses[1].status, RunStatus::Measuring);
    EXPECT_EQ(m_resultChannel->PublishedIDs(), QList<qint32>{ResultDataEvent::WorklistStatuses});
    EXPECT_EQ(m_resultChannel->DataOf(ResultDataEvent::WorklistStatuses)[0].toList(),
              (QVariantList{42, 43}));
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());

    m_resultChannel->ClearPublished();
    m_store->statusRefusal =
        ComError(InstrumentRunError::UnknownEntry, "SampleStore", "not on the worklist");
    Feed({"TESTSTATUS 44 TEST=TSH KIT=88 STATUS=2"});
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_EQ(m_errorChannel->Published().size(), 1);
}

TEST_F(SystemStoreTest, StatusesAreStoredBeforeTheSampleTheyLeadTo)
{
    m_linkChannel->Publish(LinkEvent::InstrumentStatus,
                           QStringLiteral("TESTSTATUS 42 TEST=TSH KIT=88 STATUS=2"));
    EXPECT_TRUE(m_store->statuses.isEmpty());
    m_store->whileStoring = [this] {
        EXPECT_EQ(m_store->statuses.size(), 1);
    };

    Feed({Finished});

    EXPECT_EQ(m_store->samples.size(), 1);
}

struct RefusalCase
{
    const char *name;
    QString line;
    std::optional<qint32> storeRefuses; // the error the store raises; none: the line is bad
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class SystemStoreRefusalTest : public SystemStoreTest,
                               public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(SystemStoreRefusalTest, ARefusedMessageIsReportedWholeAndAnnouncesNothing)
{
    Feed({SampleLine});
    m_resultChannel->ClearPublished();
    if (GetParam().storeRefuses) {
        m_store->refusal = ComError(*GetParam().storeRefuses, "SampleStore", "refused here");
        m_store->statusRefusal = m_store->refusal;
    }

    Feed({GetParam().line});

    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_TRUE(m_store->samples.isEmpty());
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::MessageNotApplied});
    const QString addition = ReportedAdditions().value(0);
    EXPECT_TRUE(addition.contains(GetParam().line.left(40))) << addition.toStdString();
    if (GetParam().storeRefuses) {
        EXPECT_TRUE(addition.contains("refused here"));
    }
    // The report is cut short on the error path, and the instrument never sends a finished sample
    // again: its line is kept whole for a person.
    QFile kept(dataDir() + QStringLiteral("/unfiled-results.txt"));
    if (GetParam().line.startsWith(QLatin1String("FINISHED"))) {
        EXPECT_TRUE(addition.contains("Kept whole in unfiled-results.txt."))
            << addition.toStdString();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(kept.readAll())
                        .endsWith(QLatin1Char('\t') + GetParam().line + QLatin1Char('\n')));
    } else {
        EXPECT_FALSE(kept.exists());
    }
    ResultSummaryRecord latest;
    EXPECT_THROW(m_system->GetLatestResult(latest), ComError);
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::InProcess);

    // The link goes on.
    m_store->refusal.reset();
    Feed({Finished});
    EXPECT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SystemStoreRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownTest", Finished, InstrumentRunError::UnknownTest},
        RefusalCase{"UnknownKit", Finished, InstrumentRunError::UnknownKit},
        RefusalCase{"ValueTheStoreCannotTake", Finished, InstrumentRunError::InvalidValue},
        RefusalCase{"TestStatusOfUnknownEntry", "TESTSTATUS 99 TEST=TSH KIT=88 STATUS=2",
                    InstrumentRunError::UnknownEntry},
        RefusalCase{"NotANumber", QString(Finished).replace("V1=2.346", "V1=2.3.4"), std::nullopt},
        RefusalCase{"CutShort", Finished.left(Finished.indexOf("REP2")), std::nullopt},
        RefusalCase{"BadKind", QString(Finished).replace("KIND=1", "KIND=0"), std::nullopt}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// The finished line of another sample: its instrument id, worklist entry and cup.
QString FinishedOf(qint32 sampleID, qint32 entry, qint32 cup)
{
    return QString(Finished)
        .replace("FINISHED 5001", QStringLiteral("FINISHED %1").arg(sampleID))
        .replace("ENTRY=42", QStringLiteral("ENTRY=%1").arg(entry))
        .replace("CUP=3", QStringLiteral("CUP=%1").arg(cup));
}

// Keeps what the program writes to the system's log.
class KeptEventLog final : public EventLog
{
public:
    void WriteError(const QString &sText) override { entries.append(sText); }
    QStringList entries;
};

struct PassingCause
{
    const char *name;
    qint32 number;
};

void PrintTo(const PassingCause &c, std::ostream *out)
{
    *out << c.name;
}

QString JournalPath()
{
    return ReceivedJournal::InDataFolder();
}

QStringList JournaledLines()
{
    QStringList lines;
    for (const ReceivedJournal::Record &record : ReceivedJournal(JournalPath()).Read().waiting)
        lines.append(record.line);
    return lines;
}

// A store that takes no writes for a while (another program's lock, a full disk).
class WaitingSampleTest : public SystemStoreTest, public ::testing::WithParamInterface<PassingCause>
{
protected:
    void RefuseWrites()
    {
        m_store->refusal =
            ComError(GetParam().number, "TessarynStore", "the store takes no writes now");
    }
    qsizetype NewResults() const
    {
        return m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult);
    }
};

// The samples are on the disk before they wait, their entries in process; once the store takes
// writes they are stored in the order they finished, each once, announced, and leave the disk.
// The operator is told once that they wait and once that they are stored; a sample is tried at
// once and then again now and then, and no try ever waits for the lock, so that the screens are
// never held up by it. A sample whose entry has left the worklist is not filed and does not hold
// up those behind it.
TEST_P(WaitingSampleTest, AreKeptOnDiskAndStoredInOrderOnceTheStoreTakesWritesAgain)
{
    Feed({SampleLine});
    m_resultChannel->ClearPublished();
    RefuseWrites();
    m_store->refusedEntries = {44};
    const QStringList finished = {FinishedOf(5001, 42, 3), FinishedOf(5002, 44, 4),
                                  FinishedOf(5003, 45, 5)};

    Feed(finished);
    ASSERT_TRUE(WaitUntil([this] { return m_store->waitedForLock.size() >= 3; }, 60000));

    EXPECT_EQ(JournaledLines(), finished);
    EXPECT_TRUE(m_store->samples.isEmpty());
    EXPECT_EQ(NewResults(), 0);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SamplesWaitForStore});
    const QString told = ReportedAdditions().value(0);
    EXPECT_TRUE(told.startsWith("FINISHED 5001 ENTRY=42 (cup 3)")) << told.toStdString();
    EXPECT_TRUE(told.contains("the store takes no writes now")) << told.toStdString();
    EXPECT_EQ(m_store->waitedForLock.count(true), 0) << "no try waits for a lock";
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::InProcess);

    m_store->refusal.reset();
    ASSERT_TRUE(WaitUntil([this] { return m_store->samples.size() == 2; }, 60000));

    EXPECT_EQ(m_store->samples[0].WorklistID, 42);
    EXPECT_EQ(m_store->samples[1].WorklistID, 45);
    EXPECT_EQ(NewResults(), 4);
    EXPECT_EQ(m_resultChannel->DataOf(ResultDataEvent::NewResult)[0].toMap().value("SampleID"),
              5001);
    EXPECT_EQ(m_resultChannel->DataOf(ResultDataEvent::NewResult)[3].toMap().value("SampleID"),
              5003);
    EXPECT_EQ(ReportedNumbers(), (QList<qint32>{InstrumentSystemError::SamplesWaitForStore,
                                                InstrumentSystemError::SampleNotFiled,
                                                InstrumentSystemError::WaitingSamplesStored}));
    EXPECT_TRUE(ReportedAdditions().value(1).startsWith("Sample 5002 of patient cup 4 A100"));
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::Done);
    EXPECT_TRUE(JournalHoldsNothing()) << "nothing waits any more";

    // A sample that finishes now is stored at once, as before the wait.
    Feed({FinishedOf(5004, 46, 6)});
    EXPECT_EQ(m_store->samples.size(), 3);
    EXPECT_EQ(ReportedNumbers().size(), 3);
    EXPECT_TRUE(JournalHoldsNothing());
}

// The instrument never sends a finished sample again: it is on the disk while the store takes
// it, and leaves the disk once the store has it.
TEST_F(SystemStoreTest, AFinishedSampleIsOnTheDiskWhileTheStoreTakesIt)
{
    QStringList journaledWhileStoring;
    m_store->whileStoring = [&] {
        journaledWhileStoring = JournaledLines();
    };

    Feed({Finished});

    ASSERT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(journaledWhileStoring, QStringList{Finished});
    EXPECT_TRUE(JournalHoldsNothing());
}

// The test statuses the store refuses for the same cause wait too, in the order they came
// between the samples, and none is dropped.
TEST_P(WaitingSampleTest, TestStatusesWaitInTheirPlaceBetweenTheSamples)
{
    RefuseWrites();
    const QStringList lines = {"TESTSTATUS 42 TEST=TSH KIT=88 STATUS=3", Finished,
                               "TESTSTATUS 45 TEST=TSH KIT=88 STATUS=2",
                               "TESTSTATUS 45 TEST=FT4 KIT=89 STATUS=2"};
    for (const QString &line : lines)
        Feed({line});
    ASSERT_TRUE(WaitUntil([this] { return JournaledLines().size() == 4; }, 60000));
    EXPECT_EQ(JournaledLines(), lines);
    EXPECT_TRUE(m_store->statuses.isEmpty());
    qsizetype statusesBeforeTheSample = -1;
    m_store->whileStoring = [&] {
        statusesBeforeTheSample = m_store->statuses.size();
    };

    m_store->refusal.reset();
    ASSERT_TRUE(WaitUntil([this] { return m_store->statuses.size() == 3; }, 60000));

    EXPECT_EQ(statusesBeforeTheSample, 1);
    EXPECT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(m_store->statuses[1].testName, "TSH");
    EXPECT_EQ(m_store->statuses[2].testName, "FT4");
    EXPECT_EQ(ReportedNumbers(), (QList<qint32>{InstrumentSystemError::SamplesWaitForStore,
                                                InstrumentSystemError::WaitingSamplesStored}));
    EXPECT_TRUE(ReportedAdditions().value(0).startsWith("TESTSTATUS 42"));
}

// What waited is stored a few samples to a commit, in order, each once; a journaled line leaves
// the journal only once the commit that took it is in.
TEST_P(WaitingSampleTest, SamplesThatWaitedShareCommits)
{
    RefuseWrites();
    QStringList finished;
    for (qint32 n = 0; n < 10; ++n)
        finished.append(FinishedOf(5001 + n, 42 + n, 3 + n));
    Feed(finished);
    ASSERT_TRUE(WaitUntil([] { return JournaledLines().size() == 10; }, 60000));
    QList<qsizetype> journaledWhileStoring;
    m_store->whileStoring = [&] {
        journaledWhileStoring.append(JournaledLines().size());
    };

    m_store->refusal.reset();
    ASSERT_TRUE(WaitUntil([this] { return m_store->samples.size() == 10; }, 60000));

    EXPECT_EQ(m_store->commits, (QList<qsizetype>{8, 2}));
    EXPECT_EQ(journaledWhileStoring, (QList<qsizetype>{10, 10, 10, 10, 10, 10, 10, 10, 2, 2}));
    for (qint32 n = 0; n < 10; ++n)
        EXPECT_EQ(m_store->samples[n].SampleID, 5001 + n);
    EXPECT_EQ(NewResults(), 20);
    EXPECT_TRUE(JournalHoldsNothing());
}

INSTANTIATE_TEST_SUITE_P(Store, WaitingSampleTest,
                         ::testing::Values(PassingCause{"AnotherProgramsLock", StoreError::Locked},
                                           PassingCause{"FullDisk", StoreError::DiskFull}),
                         [](const ::testing::TestParamInfo<PassingCause> &info) {
                             return info.param.name;
                         });

struct SessionEndCase
{
    const char *name;
    // The store takes writes again by the session's end.
    bool storeTakesWrites;
    // The journal cannot be written: the samples wait in memory only.
    bool journalRefused;
    QList<qint32> reports;
    const char *mustSay;
};

void PrintTo(const SessionEndCase &c, std::ostream *out)
{
    *out << c.name;
}

class SessionEndWhileWaitingTest : public SystemStoreTest,
                                   public ::testing::WithParamInterface<SessionEndCase>
{};

// The session's end tries the waiting samples once more, without waiting for the lock (they are
// on the disk, and a stop from the system is given little time), and says what became of those
// it still could not store, on the error path and in the system's log, which outlive the
// session: they stay on the disk, and the next start stores them.
TEST_P(SessionEndWhileWaitingTest, TriesOnceMoreAndSaysWhatBecameOfTheSamples)
{
    const SessionEndCase &c = GetParam();
    const auto log = std::make_shared<KeptEventLog>();
    ComponentRegistry::instance().registerFactory<EventLog>([log] { return log; });
    // The disk takes nothing more of the journal.
    FileSync::Faults refused;
    if (c.journalRefused)
        refused.writeStopsAfter = [](const QString &path) {
            return path.endsWith(QLatin1String("/received.journal")) ? std::optional<qsizetype>(0)
                                                                     : std::nullopt;
        };
    const DiskFaults faults(refused);
    m_store->refusal = ComError(StoreError::Locked, "TessarynStore", "database is locked");
    Feed({Finished, FinishedOf(5002, 44, 4)});
    if (c.storeTakesWrites)
        m_store->refusal.reset();

    m_system->Stop();

    EXPECT_EQ(m_store->waitedForLock.count(true), 0) << "the end waits for no lock";
    EXPECT_EQ(ReportedNumbers(), c.reports);
    EXPECT_TRUE(ReportedAdditions().last().contains(QLatin1String(c.mustSay)))
        << ReportedAdditions().last().toStdString();
    EXPECT_EQ(m_store->samples.size(), c.storeTakesWrites ? 2 : 0);
    if (c.storeTakesWrites) {
        EXPECT_TRUE(log->entries.isEmpty());
        EXPECT_TRUE(JournalHoldsNothing());
        return;
    }
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries[0].contains("FINISHED 5001 ENTRY=42 (cup 3)"));
    EXPECT_TRUE(log->entries[0].contains("FINISHED 5002 ENTRY=44 (cup 4)"));
    // The error monitor has stopped by now: the next start writes it to the session event log.
    const QList<EventsKeptAside::Event> aside = EventsKeptAside::Kept();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].number, InstrumentSystemError::WaitingSamplesNotStored);
    EXPECT_EQ(aside[0].addition, log->entries[0].left(255));
    // Nothing is tried after the end.
    m_store->refusal.reset();
    m_system.reset();
    EXPECT_TRUE(m_store->samples.isEmpty());
    if (c.journalRefused)
        return;

    // The next start stores them before it listens to the instrument, in order, each once.
    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetLinkChannel(std::make_shared<FakeEventChannel>(0));
    ASSERT_EQ(m_store->samples.size(), 2);
    EXPECT_EQ(m_store->samples[0].SampleID, 5001);
    EXPECT_EQ(m_store->samples[1].SampleID, 5002);
    EXPECT_TRUE(JournalHoldsNothing());
    EXPECT_EQ(ReportedNumbers(), c.reports) << "nothing more to tell";
}

INSTANTIATE_TEST_SUITE_P(
    Store, SessionEndWhileWaitingTest,
    ::testing::Values(SessionEndCase{"KeptForTheNextStart",
                                     false,
                                     false,
                                     {InstrumentSystemError::SamplesWaitForStore,
                                      InstrumentSystemError::WaitingSamplesNotStored},
                                     "2 finished samples and 0 test statuses wait in "},
                      SessionEndCase{
                          "LostWhereTheDiskTakesNothing",
                          false,
                          true,
                          {InstrumentSystemError::WaitingLineNotKept,
                           InstrumentSystemError::SamplesWaitForStore,
                           InstrumentSystemError::WaitingSamplesNotStored},
                          "Not kept on disk, and so lost with the session: 2 lines, kept whole "
                          "in "},
                      SessionEndCase{"StoredAtTheEnd",
                                     true,
                                     false,
                                     {InstrumentSystemError::SamplesWaitForStore,
                                      InstrumentSystemError::WaitingSamplesStored},
                                     ""}),
    [](const ::testing::TestParamInfo<SessionEndCase> &info) { return info.param.name; });

struct LostLinesCase
{
    const char *name;
    // The files the disk takes nothing more of, besides the journal.
    QStringList refused;
    // Where each lost line is found after the session: whole in the unfiled results, by its name
    // in the list of lines not kept, or whole in the system's log only.
    enum Where { Unfiled, List, SystemLog } where;
};

void PrintTo(const LostLinesCase &c, std::ostream *out)
{
    *out << c.name;
}

class LostLinesTest : public SystemStoreTest, public ::testing::WithParamInterface<LostLinesCase>
{};

// Once the journal's room is spent a line lives in memory only until the store has it: it is
// named on the disk at once, so that a kill finds it named, and every line a session's end then
// loses is found where the report says, each one, far more than the 255 characters of the report
// name: kept whole for a person where the disk takes it, else named in the list of lines not kept,
// which the next start keeps for a person, else whole in the system's log.
TEST_P(LostLinesTest, EveryLineLostIsNamedWhereTheReportSays)
{
    const LostLinesCase &c = GetParam();
    const auto log = std::make_shared<KeptEventLog>();
    ComponentRegistry::instance().registerFactory<EventLog>([log] { return log; });
    const QStringList refused = QStringList{QStringLiteral("/received.journal")} + c.refused;
    std::optional<DiskFaults> faults(
        std::in_place, FileSync::Faults{[refused](const QString &path) {
                                            for (const QString &name : refused) {
                                                if (path.endsWith(name))
                                                    return std::optional<qsizetype>(0);
                                            }
                                            return std::optional<qsizetype>();
                                        },
                                        {},
                                        {}});
    m_store->refusal = ComError(StoreError::DiskFull, "TessarynStore", "the disk is full");
    QStringList lines;
    QStringList names;
    for (qint32 n = 0; n < 12; ++n) {
        lines.append(FinishedOf(6001 + n, 60 + n, 10 + n));
        names.append(
            QStringLiteral("sample %1 (cup %2, accession A100)").arg(6001 + n).arg(10 + n));
    }
    Feed(lines);
    const LinesNotKept list(JournalPath());
    if (c.where != LostLinesCase::SystemLog) {
        EXPECT_EQ(ReceivedJournal(list.Path()).Read().waiting.size(), lines.size())
            << "named as each was refused";
    }

    m_system->Stop();

    // The report whole, as the system's log has it: the error path cuts it at 255 characters.
    ASSERT_FALSE(log->entries.isEmpty());
    const QString report = log->entries.last();
    EXPECT_EQ(ReportedAdditions().last(), report.left(255));
    const QString unfiled = dataDir() + QStringLiteral("/unfiled-results.txt");
    const QString where = c.where == LostLinesCase::Unfiled ? "12 lines, kept whole in " + unfiled
                          : c.where == LostLinesCase::List
                              ? QStringLiteral("12 lines, 12 named in %1 (the next start keeps "
                                               "them in %2)")
                                    .arg(list.Path(), unfiled)
                              : QStringLiteral("12 lines, 12 named in the system's log only");
    EXPECT_TRUE(report.startsWith("Not kept on disk, and so lost with the session: " + where))
        << report.toStdString();
    QStringList found;
    if (c.where == LostLinesCase::SystemLog) {
        found = log->entries.mid(0, log->entries.size() - 1);
    } else {
        faults.reset();
        m_system.reset();
        const auto next = New<InstrumentSystem>();
        next->SetErrorChannel(m_errorChannel);
        next->SetLinkChannel(m_linkChannel);
        if (c.where == LostLinesCase::List) {
            EXPECT_TRUE(ReportedAdditions().last().startsWith(
                QStringLiteral("Lost by an earlier session, not kept on disk: 12 lines, named in "
                               "%1: sample 6001 (cup 10, accession A100), ")
                    .arg(unfiled)))
                << ReportedAdditions().last().toStdString();
        }
        QFile file(unfiled);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        found = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        EXPECT_TRUE(ReceivedJournal(list.Path()).Read().waiting.isEmpty()) << "kept elsewhere";
    }
    const QStringList expected = c.where == LostLinesCase::List ? names : lines;
    for (const QString &line : expected) {
        // Each on an entry of its own, at its end: after the reason in the file, after the
        // problem in the system's log.
        const QRegularExpression atTheEnd(
            QStringLiteral("[\\t ]%1$").arg(QRegularExpression::escape(line)));
        EXPECT_EQ(found.filter(atTheEnd).size(), 1) << line.toStdString() << " in:\n"
                                                    << found.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, LostLinesTest,
    ::testing::Values(LostLinesCase{"KeptWholeForAPerson", {}, LostLinesCase::Unfiled},
                      LostLinesCase{"NamedOnAFullDisk",
                                    {QStringLiteral("/unfiled-results.txt")},
                                    LostLinesCase::List},
                      LostLinesCase{"InTheSystemsLogWhereNoFileTakesThem",
                                    {QStringLiteral("/unfiled-results.txt"),
                                     QStringLiteral("/lines-not-kept.journal")},
                                    LostLinesCase::SystemLog}),
    [](const ::testing::TestParamInfo<LostLinesCase> &info) { return info.param.name; });

class LineOnItsWayAtTheEndTest : public SystemStoreTest, public ::testing::WithParamInterface<bool>
{};

// The port writes each line to the journal before it hands it on to this thread, so a line read
// just before the session ends may be on the disk and not yet here. The end takes it with the
// lines that wait: a store that takes writes has it at once, in order; one that does not leaves
// it in the journal and the report counts it. Handed on late, it is not stored twice.
TEST_P(LineOnItsWayAtTheEndTest, TheEndTakesItWithTheLinesThatWait)
{
    const bool storeTakesWrites = GetParam();
    m_store->refusal = ComError(StoreError::Locked, "TessarynStore", "database is locked");
    Feed({Finished});
    const std::shared_ptr<ReceivedJournal> journal =
        ReceivedJournal::Shared(ReceivedJournal::InDataFolder());
    const QString onItsWay = FinishedOf(5002, 44, 4);
    QString problem;
    const std::optional<qint64> record = journal->Append(onItsWay, &problem);
    ASSERT_TRUE(record) << problem.toStdString();
    if (storeTakesWrites)
        m_store->refusal.reset();

    m_system->Stop();

    if (storeTakesWrites) {
        ASSERT_EQ(m_store->samples.size(), 2);
        EXPECT_EQ(m_store->samples[1].SampleID, 5002);
        EXPECT_TRUE(JournalHoldsNothing());
    } else {
        EXPECT_TRUE(m_store->samples.isEmpty());
        EXPECT_TRUE(
            ReportedAdditions().last().contains("2 finished samples and 0 test statuses wait in "))
            << ReportedAdditions().last().toStdString();
        EXPECT_TRUE(ReportedAdditions().last().contains("FINISHED 5002 ENTRY=44 (cup 4)"));
        EXPECT_EQ(ReceivedJournal(JournalPath()).Read().waiting.size(), 2);
        m_store->refusal.reset();
    }
    m_system.reset();
    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetLinkChannel(m_linkChannel);
    {
        const ReceivedJournal::HandingOn late(journal.get(), onItsWay, record, QString());
        m_linkChannel->Publish(LinkEvent::InstrumentStatus, onItsWay);
    }
    ASSERT_EQ(m_store->samples.size(), 2);
    EXPECT_EQ(m_store->samples[0].SampleID, 5001);
    EXPECT_EQ(m_store->samples[1].SampleID, 5002);
    EXPECT_TRUE(JournalHoldsNothing());
}

INSTANTIATE_TEST_SUITE_P(Store, LineOnItsWayAtTheEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "StoreTakesWrites" : "StoreLocked";
                         });

// What an earlier run left in the journal: a finished sample stored just before the stop, a test
// status, a settled sample, one more sample, a record damaged on the disk and one the stop cut
// short.
QByteArray JournalLeftByAStop(const QString &damaged)
{
    ReceivedJournal journal(JournalPath());
    QString problem;
    const QStringList lines = {Finished, "TESTSTATUS 45 TEST=TSH KIT=88 STATUS=3",
                               FinishedOf(5003, 45, 5), FinishedOf(5004, 46, 6), damaged};
    QList<qint64> records;
    for (const QString &line : lines)
        records.append(journal.Append(line, &problem).value_or(0));
    EXPECT_FALSE(records.contains(0)) << problem.toStdString();
    journal.Settle(records[3]);
    QFile file(JournalPath());
    if (!file.open(QIODevice::ReadWrite))
        return {};
    // What the journal holds, without the room after it, where the stop cut the last record.
    QByteArray bytes = RoomFile::Held(file.readAll());
    // A byte of the record changed on the disk: the record's check no longer fits.
    bytes.replace(QStringLiteral("ENTRY=47 CUP=7 READ").toUtf8(),
                  QStringLiteral("ENTRY=47 CUP=7 REAd").toUtf8());
    bytes += "W\t9\tFINISHED 5009 KIND=1 ENT";
    file.seek(0);
    file.write(bytes);
    return bytes;
}

// A stop may fall after the store took a sample and before its line left the journal: at the
// next start the store holds that sample already, and it is not stored again; what follows a
// settled record is stored in order. A record that cannot be read back is not stored, but named
// as far as it reads, so that the operator knows which sample to run again, and its bytes are
// kept for a person to read before the journal lets them go.
TEST_F(SystemStoreTest, ANewStartStoresWhatTheJournalHoldsEachSampleOnce)
{
    m_system.reset();
    JournalLeftByAStop(FinishedOf(5005, 47, 7));
    // Stored just before the stop, its record not yet settled.
    m_store->samples.append(RunMessage::ReadFinished(InstrumentMessage::Parse(Finished)));

    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetResultDataChannel(m_resultChannel);
    next->SetLinkChannel(std::make_shared<FakeEventChannel>(0));

    ASSERT_TRUE(WaitUntil([this] { return m_store->samples.size() == 2; }));
    EXPECT_EQ(m_store->samples[1].SampleID, 5003);
    ASSERT_EQ(m_store->statuses.size(), 1);
    EXPECT_EQ(m_store->statuses[0].worklistID, 45);
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 2);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::KeptLinesUnreadable});
    const QString unfiled = dataDir() + QStringLiteral("/unfiled-results.txt");
    EXPECT_EQ(ReportedAdditions().value(0),
              QStringLiteral("Not stored, unreadable in the journal: sample 5005 (cup 7, "
                             "accession A100); sample 5009. Their bytes are kept in %1.")
                  .arg(unfiled));
    QFile kept(unfiled);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QList<QByteArray> keptLines = kept.readAll().split('\n');
    ASSERT_EQ(keptLines.size(), 3) << "two records, each on its line";
    EXPECT_TRUE(keptLines[0].contains("\tW\t5\tFINISHED 5005 KIND=1 ENTRY=47 CUP=7 REAd="));
    EXPECT_TRUE(keptLines[1].endsWith("\tW\t9\tFINISHED 5009 KIND=1 ENT"));
    EXPECT_TRUE(JournalHoldsNothing());
}

// What an earlier run left may be thousands of lines: the start stores a slice of them and the
// rest from the event loop, each once, in the order they came, the lines of the new run after.
TEST_F(SystemStoreTest, AStartStoresWhatWaitsInSlicesInTheOrderItCame)
{
    m_system.reset();
    {
        ReceivedJournal journal(JournalPath());
        QString problem;
        for (qint32 i = 0; i < 40; ++i)
            ASSERT_TRUE(journal.Append(FinishedOf(6000 + i, 100 + i, 10 + i), &problem))
                << problem.toStdString();
    }
    // Each sample waits for the disk a while, as the commit's flush does.
    m_store->whileStoring = [] {
        QThread::msleep(3);
    };

    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetResultDataChannel(m_resultChannel);
    next->SetLinkChannel(m_linkChannel);
    EXPECT_LT(m_store->samples.size(), 40) << "the start waited for every line";
    m_system = next;
    Feed({FinishedOf(7000, 200, 99)});

    ASSERT_TRUE(WaitUntil([this] { return m_store->samples.size() == 41; }));
    for (qint32 i = 0; i < 40; ++i)
        EXPECT_EQ(m_store->samples[i].SampleID, 6000 + i);
    EXPECT_EQ(m_store->samples[40].SampleID, 7000);
    EXPECT_TRUE(WaitUntil([] { return JournalHoldsNothing(); }));
}

// Where the unreadable bytes cannot be kept elsewhere, the journal keeps them, whatever is
// stored meanwhile (at the start, or by the direct path), and the operator is told where they
// are.
TEST_F(SystemStoreTest, UnreadableBytesThatCannotBeKeptElsewhereStayInTheJournal)
{
    m_system.reset();
    ASSERT_TRUE(QDir().mkpath(dataDir() + QStringLiteral("/unfiled-results.txt")));
    const QByteArray left = JournalLeftByAStop(FinishedOf(5005, 47, 7));

    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetResultDataChannel(m_resultChannel);
    next->SetLinkChannel(m_linkChannel);
    Feed({FinishedOf(5006, 48, 8)});

    EXPECT_TRUE(WaitUntil([this] { return m_store->samples.size() == 3; }));
    EXPECT_TRUE(ReportedAdditions().value(0).endsWith(
        QStringLiteral("They stay in the journal: %1/unfiled-results.txt cannot be opened: Is a "
                       "directory.")
            .arg(dataDir())))
        << ReportedAdditions().value(0).toStdString();
    QFile journal(JournalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray now = journal.readAll();
    EXPECT_TRUE(now.startsWith(left + '\n'))
        << "the bytes are as they were, the torn one ended: " << now.toStdString();
    EXPECT_TRUE(ReceivedJournal(JournalPath()).Read().waiting.isEmpty());
}

// On a disk that gives the journal no room, the operator is told so with the line that found
// it, how many more lines the room holds, once; the line is stored all the same.
TEST_F(SystemStoreTest, TheOperatorIsToldAtOnceWhenTheJournalsRoomRunsLow)
{
    m_system.reset();
    ASSERT_TRUE(QFile::remove(JournalPath()));
    {
        const DiskFaults faults({{}, [](const QString &) { return true; }, {}});
        const auto next = New<InstrumentSystem>();
        next->SetErrorChannel(m_errorChannel);
        next->SetResultDataChannel(m_resultChannel);
        next->SetLinkChannel(m_linkChannel);
        Feed({Finished, FinishedOf(5003, 45, 5)});
    }

    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::JournalRoomLow});
    EXPECT_EQ(
        ReportedAdditions().value(0),
        QStringLiteral("The room set aside in %1 holds about 0 more lines.").arg(JournalPath()));
    EXPECT_EQ(m_store->samples.size(), 2);
}

struct JournalNotOpenedCase
{
    const char *name;
    // What stands in the journal's place: its records under these permissions, or a folder.
    std::optional<QFile::Permissions> permissions;
    const char *mustSay;
};

void PrintTo(const JournalNotOpenedCase &c, std::ostream *out)
{
    *out << c.name;
}

class JournalNotOpenedTest : public SystemStoreTest,
                             public ::testing::WithParamInterface<JournalNotOpenedCase>
{};

// Results may wait in a journal the program cannot open (its permissions changed, a folder in
// its place): the operator is told at the start, naming the file; nothing of it is stored or
// changed, so that it can be stored once the file is put right; what arrives meanwhile is stored,
// and the operator told that it is not kept on disk until then.
TEST_P(JournalNotOpenedTest, IsToldAtTheStartAndKeptAsItIs)
{
    const JournalNotOpenedCase &c = GetParam();
    if (c.permissions && geteuid() == 0) {
        RerunAsAnotherUser();
        return;
    }
    m_system.reset();
    QByteArray before;
    if (c.permissions) {
        ReceivedJournal journal(JournalPath());
        QString problem;
        for (const QString &line : {Finished, FinishedOf(5003, 45, 5)})
            ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
        QFile file(JournalPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        before = file.readAll();
        ASSERT_TRUE(QFile::setPermissions(JournalPath(), *c.permissions));
    } else {
        ASSERT_TRUE(QFile::remove(JournalPath()) && QDir().mkpath(JournalPath()));
    }

    const auto next = New<InstrumentSystem>();
    next->SetErrorChannel(m_errorChannel);
    next->SetResultDataChannel(m_resultChannel);
    next->SetLinkChannel(m_linkChannel);
    const QList<qint32> toldAtStart = ReportedNumbers();
    Feed({FinishedOf(5006, 48, 8)});

    EXPECT_EQ(toldAtStart, QList<qint32>{InstrumentSystemError::JournalNotOpened});
    EXPECT_TRUE(ReportedAdditions().value(0).startsWith(JournalPath() + QLatin1String(c.mustSay)))
        << ReportedAdditions().value(0).toStdString();
    EXPECT_TRUE(ReportedAdditions().value(0).endsWith(
        "Results the instrument sent may wait in it: they are not stored, and the file is kept "
        "as it is."))
        << ReportedAdditions().value(0).toStdString();
    ASSERT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(m_store->samples[0].SampleID, 5006);
    EXPECT_EQ(ReportedNumbers().value(1), InstrumentSystemError::WaitingLineNotKept);
    if (!c.permissions) {
        EXPECT_TRUE(QDir(JournalPath()).isEmpty());
        return;
    }
    ASSERT_TRUE(QFile::setPermissions(JournalPath(), QFile::ReadOwner | QFile::WriteOwner));
    QFile file(JournalPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Store, JournalNotOpenedTest,
    ::testing::Values(JournalNotOpenedCase{"Unreadable", QFile::Permissions(),
                                           " cannot be opened: "},
                      JournalNotOpenedCase{"ReadOnly", QFile::ReadOwner, " cannot be opened: "},
                      JournalNotOpenedCase{"AFolder", std::nullopt, " is a folder, not a file."}),
    [](const ::testing::TestParamInfo<JournalNotOpenedCase> &info) { return info.param.name; });

struct NotFiledCase
{
    const char *name;
    std::optional<NamedEntry> entryNow;
    const char *mustSay;
};

void PrintTo(const NotFiledCase &c, std::ostream *out)
{
    *out << c.name;
}

class NotFiledTest : public SystemStoreTest, public ::testing::WithParamInterface<NotFiledCase>
{};

// A sample whose entry changed or left the worklist after its cup was loaded is not the entry's:
// it is not stored, the operator is told which sample it is and what became of its entry, both
// as the operator knows them, and the instrument's line is kept whole.
TEST_P(NotFiledTest, IsNamedAndKeptWhole)
{
    m_store->refusedEntries = {42};
    if (GetParam().entryNow)
        m_store->currentEntries.insert(42, *GetParam().entryNow);

    Feed({Finished});

    EXPECT_TRUE(m_store->samples.isEmpty());
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SampleNotFiled});
    const QString told = ReportedAdditions().value(0);
    EXPECT_TRUE(told.startsWith(QLatin1String(GetParam().mustSay))) << told.toStdString();
    EXPECT_TRUE(told.contains("unfiled-results.txt")) << told.toStdString();
    QFile kept(dataDir() + QStringLiteral("/unfiled-results.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(kept.readAll());
    EXPECT_TRUE(content.endsWith(QLatin1Char('\t') + Finished + QLatin1Char('\n')))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QLatin1String(GetParam().mustSay)));
    EXPECT_EQ(QFileInfo(kept).permissions() & AllPermissions, OwnerFilePermissions);
}

INSTANTIATE_TEST_SUITE_P(
    Store, NotFiledTest,
    ::testing::Values(
        NotFiledCase{"EntryOnAnotherCup", NamedEntry{42, 1, 60, "A100"},
                     "Sample 5001 of patient cup 3 A100 was not stored under its entry, now "
                     "patient cup 60 A100"},
        NotFiledCase{"EntryDeleted", std::nullopt,
                     "Sample 5001 of patient cup 3 A100 was not stored under its entry, which "
                     "has left the worklist"}),
    [](const ::testing::TestParamInfo<NotFiledCase> &info) { return info.param.name; });

// A kit lot named for a test no pack measured, which the store left out, is noted in the
// session event log the same way.
TEST_F(SystemStoreTest, AKitLotLeftOutIsNotedInTheSessionEventLog)
{
    m_store->kitLotsLeftOut = {{"TSH", RunStatus::KitLotNotRegistered, 241},
                               {"FT4", RunStatus::NoReagent, 89}};
    Feed({Finished});
    ASSERT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::KitLotLeftOut});
    EXPECT_EQ(ReportedAdditions().value(0).toStdString(),
              "Sample 5001 of patient cup 3 A100: TSH was not run (status 14), yet the "
              "instrument named kit lot 241 for it; FT4 was not run (status 12), yet the "
              "instrument named kit lot 89 for it; stored with no kit lot.");
}

// Where the instrument reported the accession or names otherwise than the entry held them, the
// store kept the entry's, and the session event log says what differed.
TEST_F(SystemStoreTest, ADifferenceFromTheEntryIsNotedInTheSessionEventLog)
{
    m_store->differences = {{"last name", "van Dyke", "van Dijk"}};
    Feed({Finished});
    ASSERT_EQ(m_store->samples.size(), 1);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SampleDiffersFromEntry});
    EXPECT_EQ(ReportedAdditions().value(0),
              "Sample 5001 of patient cup 3 A100: the instrument's last name \"van Dyke\", the "
              "worklist's \"van Dijk\"; the worklist's is stored.");
}

class SystemWithoutStoreTest : public SystemFixture
{};

TEST_F(SystemWithoutStoreTest, AFinishedSampleWithNoStoreToTakeItIsReported)
{
    HandOverResultChannel();
    Feed({Finished});
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::MessageNotApplied});
}

} // namespace
