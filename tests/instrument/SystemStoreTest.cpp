#include "FakeRunComponents.h"
#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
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
