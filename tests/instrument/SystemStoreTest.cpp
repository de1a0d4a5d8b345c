#include "FakeRunComponents.h"
#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/InstrumentLink.h"
#include "components/StoreErrors.h"
#include "components/ReviewData.h"
#include "platform/instrument/RunMessage.h"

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
                             ResultDataEvent::NewResult}));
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
                             ResultDataEvent::NewResult}));
    ResultSummaryRecord latest;
    m_system->GetLatestResult(latest);
    EXPECT_EQ(latest.Result, "Probe blocked");
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::TestFailed);
}

TEST_F(SystemStoreTest, AnAdjustmentThatChangedTheKitReachesTheKitStatus)
{
    Feed({"KIT 4788 MODE=13 EXP=2027-06-30"});
    KitStatusRecord kit;
    kit.KitID = 4788;
    kit.StatusMode = 10;
    kit.LastAdjustment = QDateTime(QDate(2026, 12, 14), QTime(10, 20));
    kit.AdjustmentDue = QDateTime(QDate(2027, 1, 13), QTime(10, 20));
    kit.KitExpiration = QDateTime(QDate(2027, 6, 30), QTime(0, 0));
    m_store->kitStatus = kit;
    m_resultChannel->ClearPublished();

    Feed({Adjustor});

    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::SampleReported, ResultDataEvent::NewResult,
                             ResultDataEvent::Reagents}));
    KitStatusRecord answered;
    m_system->GetKitStatus(4788, true, answered);
    EXPECT_EQ(answered.StatusMode, 10);
    EXPECT_EQ(answered.LastAdjustment, kit.LastAdjustment);
    EXPECT_EQ(answered.AdjustmentDue, kit.AdjustmentDue);
    EXPECT_EQ(m_store->samples.value(0).AdjustorsID, 9);
}

TEST_F(SystemStoreTest, TestStatusesGoToTheStoreTogetherAndAnnounceNothing)
{
    Feed({"TESTSTATUS 42 TEST=TSH KIT=88 STATUS=2", "TESTSTATUS 42 TEST=TSH KIT=88 STATUS=3"});
    EXPECT_EQ(m_store->statusWrites, 1);
    ASSERT_EQ(m_store->statuses.size(), 2);
    EXPECT_EQ(m_store->statuses[1].worklistID, 42);
    EXPECT_EQ(m_store->statuses[1].testName, "TSH");
    EXPECT_EQ(m_store->statuses[1].kitLot, 88);
    EXPECT_EQ(m_store->statuses[1].status, RunStatus::Measuring);
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());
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
        RefusalCase{"UnknownEntry", Finished, InstrumentRunError::UnknownEntry},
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

// The samples wait in memory, their entries in process; once the store takes writes they are
// stored in the order they finished, each once, and announced. The operator is told once that
// they wait and once that they are stored; the tries in between never wait for a lock. A sample
// the store refuses for good among them is reported and does not hold up those behind it.
TEST_P(WaitingSampleTest, AreStoredInOrderOnceTheStoreTakesWritesAgain)
{
    Feed({SampleLine});
    m_resultChannel->ClearPublished();
    RefuseWrites();
    m_store->refusedEntries = {44};

    Feed({FinishedOf(5001, 42, 3), FinishedOf(5002, 44, 4), FinishedOf(5003, 45, 5)});
    ASSERT_TRUE(WaitUntil([this] { return m_store->waitedForLock.size() >= 5; }, 60000));

    EXPECT_TRUE(m_store->samples.isEmpty());
    EXPECT_EQ(NewResults(), 0);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SamplesWaitForStore});
    const QString told = ReportedAdditions().value(0);
    EXPECT_TRUE(told.startsWith("FINISHED 5001 ENTRY=42 (cup 3)")) << told.toStdString();
    EXPECT_TRUE(told.contains("the store takes no writes now")) << told.toStdString();
    EXPECT_TRUE(m_store->waitedForLock.first()) << "the first write waits as every write does";
    EXPECT_EQ(m_store->waitedForLock.count(true), 1) << "a retry never waits for a lock";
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
                                                InstrumentSystemError::MessageNotApplied,
                                                InstrumentSystemError::WaitingSamplesStored}));
    EXPECT_TRUE(ReportedAdditions().value(1).startsWith("FINISHED 5002 ENTRY=44"));
    m_system->GetSampleSummary(5001, sample);
    EXPECT_EQ(sample.Status, RunMessage::SampleStatus::Done);

    // A sample that finishes now is stored at once, as before the wait.
    Feed({FinishedOf(5004, 46, 6)});
    EXPECT_EQ(m_store->samples.size(), 3);
    EXPECT_EQ(ReportedNumbers().size(), 3);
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
    bool simulation;
    // The store takes writes again by the session's end.
    bool storeTakesWrites;
    qint32 report;
    const char *mustSay;
};

void PrintTo(const SessionEndCase &c, std::ostream *out)
{
    *out << c.name;
}

class SessionEndWhileWaitingTest : public SystemStoreTest,
                                   public ::testing::WithParamInterface<SessionEndCase>
{};

// The waiting samples live in memory only: the session's end tries them once more, waiting for
// the lock as any write does, and says what became of those it still could not store, both on
// the error path and in the system's log, which outlives the session's error path.
TEST_P(SessionEndWhileWaitingTest, TriesOnceMoreAndSaysWhatBecameOfTheSamples)
{
    const SessionEndCase &c = GetParam();
    const auto log = std::make_shared<KeptEventLog>();
    ComponentRegistry::instance().registerFactory<EventLog>([log] { return log; });
    m_system->Settings()->SimulationMode = c.simulation;
    m_store->refusal = ComError(StoreError::Locked, "TessarynStore", "database is locked");
    Feed({Finished, FinishedOf(5002, 44, 4)});
    if (c.storeTakesWrites)
        m_store->refusal.reset();

    m_system->Stop();

    EXPECT_TRUE(m_store->waitedForLock.last()) << "the last try waits for the lock";
    EXPECT_EQ(ReportedNumbers(),
              (QList<qint32>{InstrumentSystemError::SamplesWaitForStore, c.report}));
    EXPECT_TRUE(ReportedAdditions().value(1).contains(QLatin1String(c.mustSay)))
        << ReportedAdditions().value(1).toStdString();
    EXPECT_EQ(m_store->samples.size(), c.storeTakesWrites ? 2 : 0);
    if (c.storeTakesWrites) {
        EXPECT_TRUE(log->entries.isEmpty());
        return;
    }
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries[0].contains("FINISHED 5001 ENTRY=42 (cup 3)"));
    EXPECT_TRUE(log->entries[0].contains("FINISHED 5002 ENTRY=44 (cup 4)"));
    // Nothing is tried after the end.
    m_store->refusal.reset();
    m_system.reset();
    EXPECT_TRUE(m_store->samples.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, SessionEndWhileWaitingTest,
    ::testing::Values(
        SessionEndCase{"SimulatorRunsThemAgain", true, false,
                       InstrumentSystemError::WaitingSamplesNotStored,
                       "2 finished samples were not stored: their entries stay in process and run "
                       "again from the beginning at the next start"},
        SessionEndCase{"InstrumentDoesNotReportThemAgain", false, false,
                       InstrumentSystemError::WaitingSamplesNotStored,
                       "the instrument does not report them again: run them again"},
        SessionEndCase{"StoredAtTheEnd", false, true, InstrumentSystemError::WaitingSamplesStored,
                       ""}),
    [](const ::testing::TestParamInfo<SessionEndCase> &info) { return info.param.name; });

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
