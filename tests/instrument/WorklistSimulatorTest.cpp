/*
 * These tests run the simulator from LinkFixture with a worklist to work through. SetUp registers
 * factories that hand out the fixture's own fake sample store and the fake plan built over it,
 * selects the NoWait speed, and hands over the result channel. Each test then starts the simulator
 * with a message-file text and waits until the store, the system model or the simulator log
 * reaches the expected state. The factories return the same shared objects every time, so whatever
 * a test sets on m_plan or m_store, even mid-run, is what the simulator sees.
 */
#include "FakeRunComponents.h"
#include "LinkFixture.h"
#include "components/Registry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace PlannedEntries;

// The simulator of LinkFixture with a worklist to run: a fake plan over a fake store, at the
// speed that does not wait.
class WorklistSimulatorTest : public LinkFixture
{
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        ComponentRegistry &registry = ComponentRegistry::instance();
        // Each factory captures the fixture's pointer, so every request gets this same fake.
        // Samples and statuses stored during the run can then be read by the test.
        registry.registerFactory<SampleStore>([store = m_store] { return store; });
        registry.registerFactory<RunPlan>([plan = m_plan] { return plan; });
        // NoWait is the speed the tests use. Another value, as the last test shows, keeps the port
        // closed.
        m_registry->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
        HandOverResultChannel();
    }

    std::shared_ptr<FakeSampleStore> m_store = std::make_shared<FakeSampleStore>();
    // m_store is declared first, so it is already built when this initialiser hands it to the
    // plan. Swapping the two declarations would break that.
    std::shared_ptr<FakeRunPlan> m_plan = std::make_shared<FakeRunPlan>(m_store);
};

// Each line is a number followed by a message. The worklist supplies its own tubes and samples, so
// the first test expects the scenario's TUBE and SAMPLE lines to be skipped and its other lines to
// be replayed.
const char *const Scenario = "0 STATE Running\n"
                             "0 REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 LOT1=4711/21/305/80\n"
                             "0 REAGENT 2 TEST=2 NAME=FT4 COLOR=14 LOT1=4712/22/306/81\n"
                             "0 TUBE X1 SAMPLE=1001 CUP=9 TEST=TSH COLOR=14\n"
                             "0 PLACE CAROUSEL 1 X1\n"
                             "0 SAMPLE 1001 CUP=9 STATUS=10 ACC=B1\n"
                             "0 TEMP REAGENT=8.1 MAIN=37.0 LUM=37.2 AMBSYS=24.5 AMBELEC=31.0\n";

TEST_F(WorklistSimulatorTest, RunsTheWorklistIntoTheStoreAndGoesOnPastARefusedSample)
{
    m_plan->entries = {Patient(21, 1, {"TSH", "FT4"}), Patient(22, 2, {"TSH"}),
                       Patient(23, 3, {"FT4"})};
    // The store refuses entry 22. The run must report that sample and go on to store entries 21
    // and 23.
    m_store->refusedEntries = {22};

    StartSimulator(Scenario);

    ASSERT_TRUE(WaitUntil([&] { return m_store->samples.size() == 2; }))
        << SimulatorLog().toStdString();
    EXPECT_EQ(m_store->samples[0].WorklistID, 21);
    EXPECT_EQ(m_store->samples[1].WorklistID, 23);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SampleNotFiled});
    EXPECT_TRUE(ReportedAdditions().value(0).startsWith(
        "Sample 5002 of patient cup 2 A22 was not stored under its entry"))
        << ReportedAdditions().value(0).toStdString();

    // Each test went sampled, then measured, before its sample finished.
    QList<qint32> statusesOf21;
    for (const FakeSampleStore::TestStatusCall &call : m_store->statuses) {
        if (call.worklistID == 21 && call.testName == "FT4")
            statusesOf21.append(call.status);
    }
    // Entry 21's FT4 gets exactly two status calls, and the first is Sampled.
    EXPECT_EQ(statusesOf21.first(), RunStatus::Sampled);
    EXPECT_EQ(statusesOf21.size(), 2);

    // Three results announced, the tubes passed every area and left.
    const QList<qint32> events = m_resultChannel->PublishedIDs();
    // Three new results are announced, matching the stored samples: two tests for entry 21 and one
    // for entry 23.
    EXPECT_EQ(events.count(ResultDataEvent::NewResult), 3);
    for (const qint32 area :
         {ResultDataEvent::LoadChain, ResultDataEvent::MainCarousel, ResultDataEvent::Luminometer})
        EXPECT_TRUE(events.contains(area)) << area;
    // All 24 luminometer positions are empty again once the samples have finished.
    for (qint32 position = 1; position <= 24; ++position)
        EXPECT_EQ(m_system->LuminometerTubes().Item(position).TestColor, 0);

    // The worklist moves the tubes: the message file's tube and sample lines are left out,
    // its other lines replayed.
    const QString log = SimulatorLog();
    EXPECT_FALSE(log.contains("SENT TUBE X1"));
    EXPECT_FALSE(log.contains("SENT SAMPLE 1001"));
    EXPECT_TRUE(log.contains("SENT TEMP REAGENT=8.1"));
    EXPECT_TRUE(log.contains("SENT FINISHED 5001 KIND=1 ENTRY=21"));
}

TEST_F(WorklistSimulatorTest, TheShippedScenarioGoesOnBesideTheWorklistWithoutARefusal)
{
    QFile shipped(QStringLiteral(TESSARYN_RESOURCE_DIR) +
                  QStringLiteral("/simulator/default-scenario.msg"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The shipped scenario runs beside a patient with four tests and a verifier, and neither side
    // may report anything.
    m_plan->entries = {Patient(41, 1, {"TSH", "FT4", "FT3", "PSA"}), Verifier(42, 2, "TSH")};

    StartSimulator(QString::fromUtf8(shipped.readAll()));

    ASSERT_TRUE(WaitUntil(
        [&] { return m_store->samples.size() == 2 && m_system->ReagentTemperature() > 0; }));
    EXPECT_EQ(m_system->ReagentWedges().Item(1).TestName, "TSH");
    EXPECT_TRUE(SimulatorLog().contains(" SENT KIT 4711 "));
    EXPECT_FALSE(SimulatorLog().contains(" SENT TUBE S")) << "the scenario's own tubes";
    // Any reported addition is printed as a separate failure.
    for (const QString &addition : ReportedAdditions())
        ADD_FAILURE() << addition.toStdString();
}

// The instrument's kits are dated from the day the laboratory's are: its first start.
TEST_F(WorklistSimulatorTest, TheMessageFileIsDatedFromTheLaboratorysDay)
{
    // The laboratory's day lies two years after the file's date, so the kit's expiry of 2027-11-30
    // moves to 2029-11-30.
    m_plan->laboratoryDay = QDate(2028, 12, 14);
    StartSimulator("@dated 2026-12-14\n0 KIT 4711 MODE=10 EXP=2027-11-30\n0 REFRESH\n");
    // REFRESH comes after the KIT line, so once REFRESH has been sent, the KIT line has been sent
    // too.
    ASSERT_TRUE(WaitUntil([&] { return SimulatorLog().contains(" SENT REFRESH"); }));
    EXPECT_TRUE(SimulatorLog().contains(" SENT KIT 4711 MODE=10 EXP=2029-11-30"))
        << SimulatorLog().toStdString();
}

TEST_F(WorklistSimulatorTest, EachSampledTestUsesOneTestOfItsReagentPosition)
{
    m_plan->entries = {Patient(21, 1, {"TSH", "FT4"}), Patient(22, 2, {"TSH"}),
                       Patient(23, 3, {"TSH"})};
    // Position 2 holds 2 TSH tests and position 5 holds 40. The three TSH tests empty position 2
    // and take one from position 5, leaving 39. Position 7 gives no count and stays at -1.
    StartSimulator("0 REAGENT 2 TEST=11 NAME=TSH COLOR=0xFF00 TESTS=2 LOT1=4711/21/305/80\n"
                   "0 REAGENT 5 TEST=11 NAME=TSH COLOR=0xFF00 TESTS=40 LOT1=4711/21/305/80\n"
                   "0 REAGENT 7 TEST=12 NAME=FT4 COLOR=14 LOT1=4712/22/306/81\n");

    ASSERT_TRUE(WaitUntil([&] { return m_store->samples.size() == 3; }))
        << SimulatorLog().toStdString();
    EXPECT_EQ(m_system->ReagentWedges().Item(2).NumTestsRemain, 0);
    EXPECT_EQ(m_system->ReagentWedges().Item(5).NumTestsRemain, 39) << "the first ran out";
    EXPECT_EQ(m_system->ReagentWedges().Item(7).NumTestsRemain, -1) << "not counted, not used";
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{});
}

TEST_F(WorklistSimulatorTest, APacksTestsLeftGoOnFromTheLastRunAtTheNextStart)
{
    const QString kept = tempPath(QStringLiteral("data/reagents.txt"));
    m_registry->Save(Settings::SimulatorReagents, kept);
    // The TSH pack is sent after a delay. Samples must still wait for it, as the comment below
    // says, so no result ends as NoReagent.
    const QString scenario =
        QStringLiteral("500 REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 TESTS=50 LOT1=4711/1/2/80\n"
                       "0 REAGENT 2 TEST=2 NAME=FT4 COLOR=14 TESTS=9 LOT1=4712/1/2/81\n"
                       "@loop\n"
                       "60000 STATE Running\n");
    m_plan->entries = {Patient(21, 1, {"TSH", "FT4"}), Patient(22, 2, {"TSH"})};
    StartSimulator(scenario);
    // No sample is loaded before the instrument has told its reagents.
    ASSERT_TRUE(WaitUntil([&] { return m_store->samples.size() == 2; }))
        << SimulatorLog().toStdString();
    for (const FinishedSample &sample : m_store->samples)
        for (const FinishedResult &result : sample.Results)
            EXPECT_NE(result.Status, RunStatus::NoReagent);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The kept file records what was used. TSH dropped from 50 to 48 for entries 21 and 22, and
    // FT4 dropped from 9 to 8 for entry 21.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 TESTS=48 LOT1=4711/1/2/80\n"
              "REAGENT 2 TEST=2 NAME=FT4 COLOR=14 TESTS=8 LOT1=4712/1/2/81\n");

    // The program starts again with the same message file; one pack was changed meanwhile.
    m_port->Close();
    m_plan->entries.clear();
    StartSimulator(QString(scenario).replace("4712/1/2/81", "4712/1/2/82"));
    ASSERT_TRUE(WaitUntil([&] { return SimulatorLog().contains(" SENT REAGENT 2 "); }));
    // TSH keeps 48 from the kept file rather than the 50 in the message file. The FT4 pack's lot
    // changed, so it starts from the file's 9 again.
    EXPECT_EQ(m_system->ReagentWedges().Item(1).NumTestsRemain, 48);
    EXPECT_EQ(m_system->ReagentWedges().Item(2).NumTestsRemain, 9) << "a new pack";
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{});
}

TEST_F(WorklistSimulatorTest, AKeptFileThatCannotBeReadIsLoggedAndTheMessageFileCounts)
{
    const QString kept = WriteFile(QStringLiteral("reagents.txt"), "REAGENT 1 TESTS=oops\n");
    m_registry->Save(Settings::SimulatorReagents, kept);
    StartSimulator("0 REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 TESTS=50 LOT1=4711/1/2/80\n");
    ASSERT_TRUE(WaitUntil([&] { return m_system->ReagentWedges().Item(1).NumTestsRemain > 0; }));
    EXPECT_EQ(m_system->ReagentWedges().Item(1).NumTestsRemain, 50);
    // An unreadable kept file is logged with its path, and the message file's count of 50 is used.
    EXPECT_TRUE(SimulatorLog().contains(" REAGENTS " + kept + " is not read: "))
        << SimulatorLog().toStdString();
}

TEST_F(WorklistSimulatorTest, EntriesAddedLaterAreRunAndAPlanThatFailsIsLoggedAndAskedAgain)
{
    m_plan->failure = ComError(AppErrorNumber(1), "RunPlan", "The database is locked.");
    StartSimulator("0 STATE Running\n");
    ASSERT_TRUE(WaitUntil([&] { return SimulatorLog().contains(" WORKLIST "); }));
    // The plan's failure shows up in the log under WORKLIST.
    EXPECT_TRUE(SimulatorLog().contains("The database is locked."));

    m_plan->failure.reset();
    m_plan->entries = {Control(31, 4, "TSH")};
    // Once the failure is cleared and an entry is added, the plan is asked again and the control
    // runs.
    ASSERT_TRUE(WaitUntil([&] { return m_store->samples.size() == 1; }));
    EXPECT_EQ(m_store->samples[0].ControlsID, 4);
    // The plan's failure is only logged and never published on the error channel.
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());
}

TEST_F(WorklistSimulatorTest, AnUnknownSpeedKeepsThePortClosed)
{
    m_registry->Save(Settings::SimulatorSpeed, QStringLiteral("Fast"));
    try {
        StartSimulator("0 STATE Running\n");
        FAIL() << "opened";
    } catch (const ComError &error) {
        // An unknown speed is refused with InvalidSetting, and the description names both the
        // setting and the value given.
        EXPECT_EQ(error.number(), InstrumentLinkError::InvalidSetting);
        EXPECT_TRUE(error.description().contains("SIMULATOR_SPEED"));
        EXPECT_TRUE(error.description().contains("Fast"));
    }
    // The port must stay closed whether or not the start threw.
    EXPECT_FALSE(m_port->IsOpen());
}

} // namespace
