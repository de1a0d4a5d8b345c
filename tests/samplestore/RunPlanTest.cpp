/*
 * Checks RunPlan, which is expected to list the worklist entries due to run with the tests each
 * will run. The tests cover the plan's order, the tests chosen for each kind of entry, the restart
 * of started entries, and the reading of a single entry as it stands. Entries are added through
 * the RunSamples helpers and changed through the worklist collaborators from CollabFactory, or by
 * recording test statuses on the store. Each test then calls EntriesToRun, EntryToRun or
 * RestartStarted on a RunPlan made in SetUp.
 */
#include "SampleStoreFixture.h"
#include "components/AdjustorLevel.h"

#include "components/ComponentRegistry.h"
#include "components/StoreErrors.h"
#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"
#include "support/LockHolder.h"

namespace {

using namespace RunSamples;

class RunPlanTest : public SampleStoreFixture
{
protected:
    void SetUp() override
    {
        SampleStoreFixture::SetUp();
        // A new RunPlan for each test, made after the fixture's own SetUp.
        m_plan = New<RunPlan>();
    }

    // Up to max entries; the default of 100 is more than any test here adds.
    QList<PlannedSample> plan(qint32 max = 100) { return m_plan->EntriesToRun(max); }

    // Searches the full plan, so nullopt means the plan leaves the entry out altogether, not that
    // a limit cut it off.
    std::optional<PlannedSample> planned(qint32 entry)
    {
        for (const PlannedSample &sample : plan())
            if (sample.WorklistID == entry)
                return sample;
        return std::nullopt;
    }

    // Adds an order for an accession and entry kind by test name; the name need not belong to a
    // known test.
    void addOrder(const QString &accession, qint32 kind, const QString &test)
    {
        SqlQuery(database(), QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum,"
                                            " LISOrders_Kind, LISOrders_TestName)"
                                            " VALUES (:acc, :kind, :test)"))
            .bind(QStringLiteral(":acc"), accession)
            .bind(QStringLiteral(":kind"), kind)
            .bind(QStringLiteral(":test"), test)
            .exec();
    }

    // The names of the tests, with each one's kit lot, decimals and range.
    static QStringList describe(const PlannedSample &sample)
    {
        // One line per test, for example "FT4 242 2 0.8-1.8": the name, kit lot 242, 2 decimals,
        // and the range 0.8 to 1.8.
        QStringList tests;
        for (const PlannedTest &test : sample.Tests)
            tests.append(QStringLiteral("%1 %2 %3 %4-%5")
                             .arg(test.TestName)
                             .arg(test.KitLot)
                             .arg(test.Decimals)
                             .arg(test.RangeLow)
                             .arg(test.RangeHigh));
        return tests;
    }

    std::shared_ptr<RunPlan> m_plan;
};

// An entry without a cup is not offered to the instrument, which has no cup to load it from,
// until it is given one; then it takes its place by its cup.
TEST_F(RunPlanTest, EntriesNotStartedComeInCupOrderThoseWithoutACupOnceGivenOne)
{
    const qint32 cup5 = AddPatient(5, QStringLiteral("A5"));
    const qint32 noCup = AddControl(0, ControlsId(database(), QStringLiteral("TUMOR")), 1);
    const qint32 cup2 = AddVerifier(2, QStringLiteral("V2"), QStringLiteral("L"), 'B', 1, 2);
    AddAdjustor(0, AdjustorsId(database(), QStringLiteral("PSA"), AdjustorLevel::Low));
    const qint32 cup5Newer = AddPatient(5, QStringLiteral("B5"));
    const qint32 started = AddPatient(1, QStringLiteral("A1"));
    // One test recorded as sampled is enough to count this entry as started and keep it out of the
    // plan.
    store().RecordTestStatuses(
        {{started, QStringLiteral("TSH"), KitLotOf(database(), "TSH"), RunStatus::Sampled}});
    // The entry IDs of the whole plan, in its order.
    const auto order = [this] {
        QList<qint32> entries;
        for (const PlannedSample &sample : plan())
            entries.append(sample.WorklistID);
        return entries;
    };

    // Cup 2 comes first, then the two cup-5 entries, older first. The cupless control and adjustor
    // and the started entry are absent.
    EXPECT_EQ(order(), QList<qint32>({cup2, cup5, cup5Newer}));
    // EntryToRun also gives nothing for an entry without a cup.
    EXPECT_FALSE(m_plan->EntryToRun(noCup));
    // A limit of 2 cuts the plan after cup 2 and the older cup-5 entry.
    const QList<PlannedSample> firstTwo = plan(2);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo.at(1).WorklistID, cup5);
    EXPECT_EQ(firstTwo.at(1).Cup, 5);
    EXPECT_EQ(firstTwo.at(1).Accession, QStringLiteral("A5"));
    EXPECT_EQ(firstTwo.at(1).Kind, WorklistKind::Patient);

    // The worklist collaborator loads its records with Fetch, selects one by entry ID with
    // GoToRec, and writes the change with Update, in that order.
    const auto controls = New<CollabFactory>()->GetCtlWLCollab();
    controls->Fetch();
    ASSERT_TRUE(controls->GoToRec(noCup));
    controls->SetSampleCupNum(3);
    controls->Update();
    // Once it has cup 3, the control sits between cups 2 and 5; the adjustor, still without a cup,
    // stays out.
    EXPECT_EQ(order(), QList<qint32>({cup2, noCup, cup5, cup5Newer}));
    const std::optional<PlannedSample> numbered = m_plan->EntryToRun(noCup);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->Cup, 3);
}

TEST_F(RunPlanTest, AFreshStartRunsTheStartedEntriesAgainFromTheBeginning)
{
    const qint32 tsh = KitLotOf(database(), "TSH");
    const qint32 started = AddPatient(1, QStringLiteral("A1"));
    const qint32 pending = AddPatient(2, QStringLiteral("A2"));
    const qint32 failed = AddPatient(3, QStringLiteral("A3"));
    const qint32 finished = AddPatient(4, QStringLiteral("A4"));
    // started has one test measuring and one sampled, failed has an instrument fault, finished is
    // sampled and then stored, and pending has no status at all.
    store().RecordTestStatuses(
        {{started, QStringLiteral("TSH"), tsh, RunStatus::Measuring},
         {started, QStringLiteral("FT4"), KitLotOf(database(), "FT4"), RunStatus::Sampled},
         {failed, QStringLiteral("TSH"), tsh, RunStatus::InstrumentFault},
         {finished, QStringLiteral("TSH"), tsh, RunStatus::Sampled}});
    store().StoreFinishedSample(
        Sample(WorklistKind::Patient, finished, {result(QStringLiteral("TSH"), 1.5)}));
    // Before the restart only pending is in the plan, as every other entry has a status.
    ASSERT_EQ(plan().size(), 1);

    // Expected: the two entries that have statuses but no stored sample, named by kind, cup and
    // accession. The stored entry is left alone.
    EXPECT_EQ(m_plan->RestartStarted(),
              QList<NamedEntry>({{started, WorklistKind::Patient, 1, QStringLiteral("A1")},
                                 {failed, WorklistKind::Patient, 3, QStringLiteral("A3")}}));

    QList<qint32> order;
    for (const PlannedSample &sample : plan())
        order.append(sample.WorklistID);
    // After the restart both come back into the plan in cup order, around pending.
    EXPECT_EQ(order, QList<qint32>({started, pending, failed}));
    // Every test status is cleared, while the stored sample stays.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM WorklistTests")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Samples")), QStringLiteral("1"));
    // A second call finds nothing to restart.
    EXPECT_EQ(m_plan->RestartStarted(), QList<NamedEntry>()) << "nothing started since";
}

// The simulator asks this where the screens are handled: another program's lock is not waited
// for, however long the connection would wait for it, and nothing changes until it is let go.
TEST_F(RunPlanTest, AFreshStartWaitsForNoLockAndChangesNothingUnderOne)
{
    const qint32 started = AddPatient(1, QStringLiteral("A1"));
    store().RecordTestStatuses(
        {{started, QStringLiteral("TSH"), KitLotOf(database(), "TSH"), RunStatus::Sampled}});
    // A wait would outlast the test's own time.
    SqlQuery(database(), QStringLiteral("PRAGMA busy_timeout = 600000")).exec();
    // Holds a lock on the database file, as another program would, until LetGo.
    LockHolder another(databasePath());

    // RestartStarted must throw a ComError numbered StoreError::Locked at once, rather than wait
    // out the 600-second busy timeout.
    try {
        m_plan->RestartStarted();
        ADD_FAILURE() << "the entries were restarted under another program's lock";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), StoreError::Locked);
    }

    another.LetGo();
    // Once the lock is gone, the same entry is still there to restart, which shows that the
    // refused call changed nothing.
    EXPECT_EQ(m_plan->RestartStarted(),
              QList<NamedEntry>({{started, WorklistKind::Patient, 1, QStringLiteral("A1")}}));
}

// The operator knows an entry by its kind, cup and accession, control or adjustor's test, never
// by the store's own number, which may well be another entry's cup.
TEST_F(RunPlanTest, EntriesRunAgainAreNamedAsTheOperatorKnowsThem)
{
    // Cups 40 to 42 are chosen so that they can differ from the entry IDs.
    const qint32 patient = AddPatient(40, QStringLiteral("AB12"));
    const qint32 control = AddControl(41, ControlsId(database(), QStringLiteral("TUMOR")), 1);
    const qint32 adjustor =
        AddAdjustor(42, AdjustorsId(database(), QStringLiteral("PSA"), AdjustorLevel::Low));
    const qint32 verifier = AddVerifier(0, QStringLiteral("V7"), QStringLiteral("L"), 'B', 1, 2);
    // Without any status this entry is not started, so RestartStarted must not name it.
    AddPatient(43, QStringLiteral("NOT-STARTED"));
    QList<TestStatusChange> started;
    for (const qint32 entry : {patient, control, adjustor, verifier})
        started.append(
            {entry, QStringLiteral("TSH"), KitLotOf(database(), "TSH"), RunStatus::Sampled});
    store().RecordTestStatuses(started);

    // Patients and verifiers are named by accession, the control by its control's name and the
    // adjustor by its test. The cupless verifier is restarted too, with cup 0.
    EXPECT_EQ(m_plan->RestartStarted(),
              QList<NamedEntry>({{patient, WorklistKind::Patient, 40, QStringLiteral("AB12")},
                                 {control, WorklistKind::Control, 41, QStringLiteral("TUMOR")},
                                 {adjustor, WorklistKind::Adjustor, 42, QStringLiteral("PSA")},
                                 {verifier, WorklistKind::Verifier, 0, QStringLiteral("V7")}}));
}

TEST_F(RunPlanTest, APatientRunsItsPendingOrdersOfKnownTestsOnTheirNewestKitLot)
{
    // A second, higher-numbered TSH kit lot, which the plan is expected to choose over the seeded
    // one.
    SqlQuery(database(), QStringLiteral("INSERT INTO KitLots (KitLots_TestsID, KitLots_LotNumber)"
                                        " SELECT Tests_ID, 49999 FROM Tests"
                                        " WHERE Tests_Name = 'TSH'"))
        .exec();
    // FT4 is ordered twice and NOPE is no known test. The plan is expected to run FT4 once and
    // TSH, and to leave NOPE out.
    for (const char *test : {"FT4", "NOPE", "TSH", "FT4"})
        addOrder(QStringLiteral("ACC-L"), WorklistKind::Patient, QString::fromLatin1(test));
    const qint32 entry = AddPatient(3, QStringLiteral("ACC-L"));

    const std::optional<PlannedSample> sample = planned(entry);

    ASSERT_TRUE(sample);
    // FT4 on its seeded lot 242 with 2 decimals and range 0.8 to 1.8, and TSH on the added lot
    // 49999 with range 0.4 to 4.
    EXPECT_EQ(describe(*sample), QStringList({QStringLiteral("FT4 242 2 0.8-1.8"),
                                              QStringLiteral("TSH 49999 2 0.4-4")}));
    // Both the kit lot number and the KitLots row ID of the added lot must reach the planned test.
    EXPECT_EQ(sample->Tests.at(1).KitID, rows(QStringLiteral("SELECT KitLots_ID FROM KitLots"
                                                             " WHERE KitLots_LotNumber = 49999"))
                                             .toInt());
    EXPECT_EQ(sample->Tests.at(0).TestID, TestId(database(), QStringLiteral("FT4")));
    EXPECT_EQ(sample->LastName, QStringLiteral("Miller"));
}

TEST_F(RunPlanTest, APatientWithoutOrdersRunsTheSamePanelOfConsecutiveTestsEveryTime)
{
    // The catalogue in ID order, split from the semicolon-joined text that rows() returns.
    QStringList catalogue =
        rows(QStringLiteral("SELECT Tests_Name FROM Tests ORDER BY Tests_ID")).split(';');
    for (qint16 cup = 1; cup <= 6; ++cup) {
        const qint32 entry = AddPatient(cup, QStringLiteral("NO-ORDERS-%1").arg(cup));
        const std::optional<PlannedSample> sample = planned(entry);
        ASSERT_TRUE(sample);
        const QStringList first = describe(*sample);
        // Planning the same entry again must give the same panel, with the same lots, decimals and
        // ranges.
        EXPECT_EQ(describe(*planned(entry)), first);
        ASSERT_GE(sample->Tests.size(), 2);
        ASSERT_LE(sample->Tests.size(), 4);
        // The panel may run past the end of the catalogue and wrap around, hence the modulo. With
        // six tests, a panel of three starting at index 4 takes indices 4, 5 and 0.
        const qsizetype start = catalogue.indexOf(sample->Tests.at(0).TestName);
        for (qsizetype index = 0; index < sample->Tests.size(); ++index)
            EXPECT_EQ(sample->Tests.at(index).TestName,
                      catalogue.at((start + index) % catalogue.size()));
    }
}

TEST_F(RunPlanTest, AControlRunsItsLinkedTestsAndAnAdjustorItsOwnKitLot)
{
    // A second PSA kit lot, which must not take the place of the adjustor's own lot.
    SqlQuery(database(), QStringLiteral("INSERT INTO KitLots (KitLots_TestsID, KitLots_LotNumber)"
                                        " SELECT Tests_ID, 49998 FROM Tests"
                                        " WHERE Tests_Name = 'PSA'"))
        .exec();
    const qint32 control = AddControl(1, ControlsId(database(), QStringLiteral("THYROID")), 3);
    const qint32 adjustor = AddAdjustor(2, AdjustorsId(database(), QStringLiteral("PSA"), 2));

    const std::optional<PlannedSample> controlSample = planned(control);
    ASSERT_TRUE(controlSample);
    EXPECT_EQ(controlSample->ControlLevel, 3);
    QStringList controlTests;
    for (const PlannedTest &test : controlSample->Tests)
        controlTests.append(test.TestName);
    // THYROID's linked tests in this order, run at the entry's control level 3.
    EXPECT_EQ(controlTests, QStringList({"TSH", "FT4", "FT3"}));

    const std::optional<PlannedSample> adjustorSample = planned(adjustor);
    ASSERT_TRUE(adjustorSample);
    ASSERT_EQ(adjustorSample->Tests.size(), 1);
    EXPECT_EQ(adjustorSample->Tests.at(0).TestName, QStringLiteral("PSA"));
    // Lot 244 rather than 49998: the adjustor runs the kit lot it belongs to.
    EXPECT_EQ(adjustorSample->Tests.at(0).KitLot, 244);
}

TEST_F(RunPlanTest, AVerifierRunsOneTestAgainstItsOwnRange)
{
    // A verifier at level 'A' with its own range of 1.5 to 9.5, and an order for CEA under its
    // accession.
    const qint32 ordered =
        AddVerifier(1, QStringLiteral("V-1"), QStringLiteral("VL"), 'A', 1.5, 9.5);
    addOrder(QStringLiteral("V-1"), WorklistKind::Verifier, QStringLiteral("CEA"));
    const qint32 unordered =
        AddVerifier(2, QStringLiteral("V-2"), QStringLiteral("VL"), 'B', 2.5, 7.5);

    const std::optional<PlannedSample> withOrder = planned(ordered);
    ASSERT_TRUE(withOrder);
    // CEA on lot 245 with 1 decimal, and the range taken from the verifier.
    EXPECT_EQ(describe(*withOrder), QStringList({QStringLiteral("CEA 245 1 1.5-9.5")}));
    EXPECT_EQ(withOrder->VerifierLevel, 'A');

    // A verifier without an order still gets exactly one test, with its own range of 2.5 to 7.5.
    const std::optional<PlannedSample> withoutOrder = planned(unordered);
    ASSERT_TRUE(withoutOrder);
    ASSERT_EQ(withoutOrder->Tests.size(), 1);
    EXPECT_EQ(withoutOrder->Tests.at(0).RangeLow, 2.5);
    EXPECT_EQ(withoutOrder->Tests.at(0).RangeHigh, 7.5);
}

TEST_F(RunPlanTest, AnEntryNoTestCanBeRunForIsLeftOutAndADilutionIsKept)
{
    // NEWT has no kit lot, so the patient that orders only NEWT has no test to run.
    SqlQuery(database(), QStringLiteral("INSERT INTO Tests (Tests_Name, Tests_Units)"
                                        " VALUES ('NEWT', 'U/L')"))
        .exec();
    addOrder(QStringLiteral("ACC-N"), WorklistKind::Patient, QStringLiteral("NEWT"));
    const qint32 withoutKit = AddPatient(1, QStringLiteral("ACC-N"));
    const qint32 diluted = AddPatient(2, QStringLiteral("ACC-D"));
    const auto patients = New<CollabFactory>()->GetPatWLCollab();
    patients->Fetch();
    ASSERT_TRUE(patients->GoToRec(diluted));
    // A manual dilution factor of 4, expected to be carried into the planned sample.
    patients->SetManDilFact(4);
    patients->Update();

    EXPECT_FALSE(planned(withoutKit));
    const std::optional<PlannedSample> sample = planned(diluted);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->Dilution, 4);
}

// The simulated instrument reads an entry again as it loads its cup: the plan gives it as the
// worklist holds it then, and nothing once it has been deleted or started, or runs no test.
TEST_F(RunPlanTest, AnEntryIsGivenAsTheWorklistHoldsItNow)
{
    const qint32 entry = AddPatient(6, QStringLiteral("ACC-6"));
    const qint32 deleted = AddPatient(5, QStringLiteral("ACC-5"));
    const qint32 started = AddPatient(4, QStringLiteral("ACC-4"));
    // The entry as first listed, kept to compare its tests with the entry as read after the
    // changes.
    const std::optional<PlannedSample> listed = planned(entry);
    ASSERT_TRUE(listed);
    const auto patients = New<CollabFactory>()->GetPatWLCollab();
    patients->Fetch();
    ASSERT_TRUE(patients->GoToRec(entry));
    patients->SetSampleCupNum(60);
    patients->SetLastName(QStringLiteral("Miller"));
    patients->SetManDilFact(2);
    patients->Update();
    ASSERT_TRUE(patients->GoToRec(deleted));
    patients->Delete();
    // A sampled status starts this entry after it was added.
    store().RecordTestStatuses(
        {{started, QStringLiteral("TSH"), KitLotOf(database(), "TSH"), RunStatus::Sampled}});

    // EntryToRun reads the worklist as it is now: cup 60, the new last name and dilution, and the
    // same tests as before.
    const std::optional<PlannedSample> now = m_plan->EntryToRun(entry);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Cup, 60);
    EXPECT_EQ(now->LastName, QStringLiteral("Miller"));
    EXPECT_EQ(now->Dilution, 2);
    EXPECT_EQ(describe(*now), describe(*listed));
    // A deleted entry and a started one are given as nothing.
    EXPECT_FALSE(m_plan->EntryToRun(deleted));
    EXPECT_FALSE(m_plan->EntryToRun(started));
}

} // namespace
