#include "SampleStoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"

#include <functional>

namespace {

using namespace RunSamples;

class SampleStoreTest : public SampleStoreFixture
{
protected:
    // The patient entry with that key as the worklist screens read it; none when it is gone.
    std::shared_ptr<PatWLCollab> patientEntry(qint32 key)
    {
        auto patients = New<CollabFactory>()->GetPatWLCollab();
        patients->Fetch();
        return patients->GoToRec(key) ? patients : nullptr;
    }
};

TEST_F(SampleStoreTest, APatientIsStoredWithEveryFieldAndItsEntryLeavesTheWorklist)
{
    const qint32 entry = AddPatient(
        7, PatientDetails{QStringLiteral("ACC-1"), QStringLiteral("Miller"), QStringLiteral("Ann"),
                          QStringLiteral("PID-9"), 2, QDate(1970, 5, 6),
                          QStringLiteral("Dr. Stone"), QStringLiteral("fasting")});
    store().RecordTestStatuses(
        {{entry, QStringLiteral("TSH"), KitLotOf(database(), "TSH"), RunStatus::Sampled}});
    FinishedResult tsh = result(QStringLiteral("TSH"), 2.35);
    tsh.Dilution = 2;
    tsh.RangeFactor = 0.5;
    tsh.Decimals = 3;
    tsh.ExtraText = QStringLiteral("rerun");
    const FinishedResult fer = result(QStringLiteral("FER"), 0, RunStatus::NoValue);
    FinishedSample sample = Sample(WorklistKind::Patient, entry, {tsh, fer});
    sample.Cup = 7;
    sample.Accession = QStringLiteral("ACC-1");
    sample.LastName = QStringLiteral("Miller");
    sample.FirstName = QStringLiteral("Ann");

    const StoredSample stored = store().StoreFinishedSample(sample);

    EXPECT_TRUE(stored.EntryLeftWorklist);
    EXPECT_FALSE(stored.KitStatus.has_value());
    const QString key = QString::number(stored.SampleKey);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT Samples_SampleID, Samples_Kind, Samples_WorklistID,"
                            " Samples_Status, Samples_CupNum, Samples_TimeRead"
                            " FROM Samples WHERE Samples_ID = ") +
             key),
        QStringLiteral("%1|1|%2|20|7|2026-03-04T10:00:00.000Z").arg(sample.SampleID).arg(entry));
    EXPECT_EQ(rows(QStringLiteral("SELECT PS_AccNum, PS_LastName, PS_FirstName, PS_Identifier,"
                                  " PS_Sex, PS_Birthdate, PS_PhysicianName, PS_Comments"
                                  " FROM PatientSamples WHERE PS_SamplesID = ") +
                   key),
              QStringLiteral("ACC-1|Miller|Ann|PID-9|2|1970-05-06|Dr. Stone|fasting"));
    ASSERT_EQ(stored.ResultKeys.size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Res_ID, Tests_Name, Res_Type, Res_Status, Res_Value,"
                                  " Res_CPS, Res_KitLot, Res_Dilution, Res_ResultTime,"
                                  " Res_Decimals, Res_RangeFactor, Res_ExtraText,"
                                  " Res_PatRangesKey = Res_TestsID, Res_CtlRangesKey,"
                                  " Res_ClearedFromLIS, Res_Tagged, Res_SentStatus"
                                  " FROM Results JOIN Tests ON Tests_ID = Res_TestsID"
                                  " WHERE Res_SamplesID = ") +
                   key + QStringLiteral(" ORDER BY Res_ID")),
              QStringLiteral("%1|TSH|1|20|2.35|1587.5|%2|2|2026-03-04T10:15:30.000Z|3|0.5|rerun"
                             "|1|0|0|0|0;"
                             "%3|FER|1|11|NULL|1000|%4|1|2026-03-04T10:15:30.000Z|2|1||1|0|0|0|0")
                  .arg(stored.ResultKeys.at(0))
                  .arg(KitLotOf(database(), "TSH"))
                  .arg(stored.ResultKeys.at(1))
                  .arg(KitLotOf(database(), "FER")));
    for (const char *table : {"Worklist", "PatWL", "WorklistTests"})
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))),
                  QStringLiteral("0"))
            << table;
}

// What the operator entered is stored as the entry holds it when the sample is stored, though
// the instrument reported it as it was when its cup was loaded; the store says what differed. An
// entry numbered or moved to another cup while the instrument ran it is still its entry: the
// sample is stored under it, on the cup it has now.
TEST_F(SampleStoreTest, EnteredDataIsStoredAsTheEntryHoldsItWhenTheSampleIsStored)
{
    const qint32 patient = AddPatient(
        7, PatientDetails{QStringLiteral("ACC-1"), QStringLiteral("Miller"), QStringLiteral("Ann"),
                          QStringLiteral("PID-9"), 2, QDate(1970, 5, 6),
                          QStringLiteral("Dr. Stone"), QStringLiteral("fasting")});
    const qint32 verifier =
        AddVerifier(0, QStringLiteral("V-1"), QStringLiteral("L1"), 'B', 1.5, 2.5);
    const FinishedSample patientSample =
        Sample(WorklistKind::Patient, patient, {result(QStringLiteral("TSH"), 2.35)});
    const FinishedSample verifierSample =
        Sample(WorklistKind::Verifier, verifier, {result(QStringLiteral("TSH"), 2.0)});
    {
        const auto patients = patientEntry(patient);
        ASSERT_TRUE(patients);
        patients->SetSampleCupNum(70);
        patients->SetLastName(QStringLiteral("Millar"));
        patients->SetComments(QStringLiteral("corrected"));
        patients->Update();
        auto verifiers = New<CollabFactory>()->GetVerWLCollab();
        verifiers->Fetch();
        ASSERT_TRUE(verifiers->GoToRec(verifier));
        verifiers->SetSampleCupNum(52);
        verifiers->SetAccNum(QStringLiteral("V-2"));
        verifiers->SetVerifierLotNum(QStringLiteral("L2"));
        verifiers->SetVerifierHighRange(3.5);
        verifiers->Update();
    }

    const StoredSample stored = store().StoreFinishedSample(patientSample);
    const StoredSample storedVerifier = store().StoreFinishedSample(verifierSample);

    EXPECT_EQ(rows(QStringLiteral("SELECT PS_AccNum, PS_LastName, PS_FirstName, PS_Identifier,"
                                  " PS_Comments FROM PatientSamples WHERE PS_SamplesID = %1")
                       .arg(stored.SampleKey)),
              QStringLiteral("ACC-1|Millar|Ann|PID-9|corrected"));
    EXPECT_EQ(stored.LastName, QStringLiteral("Millar"));
    EXPECT_EQ(stored.Cup, 70);
    EXPECT_EQ(stored.Differences,
              QList<EntryDifference>({{"cup", "7", "70"}, {"last name", "Miller", "Millar"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT VS_AccNum, VS_VerifierLotNum, VS_VerifierLevel,"
                                  " VS_VerifierLowRange, VS_VerifierHighRange"
                                  " FROM VerifierSamples WHERE VS_SamplesID = %1")
                       .arg(storedVerifier.SampleKey)),
              QStringLiteral("V-2|L2|66|1.5|3.5"));
    EXPECT_EQ(storedVerifier.Accession, QStringLiteral("V-2"));
    EXPECT_EQ(storedVerifier.Differences,
              QList<EntryDifference>({{"cup", "0", "52"}, {"accession", "V-1", "V-2"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Samples_WorklistID, Samples_CupNum FROM Samples"
                                  " ORDER BY Samples_ID")),
              QStringLiteral("%1|70;%2|52").arg(patient).arg(verifier));
}

// A sample kept to be stored may have been stored just before the program was stopped: the store
// finds it by the instrument's id, its entry and the time it was read. The entry is named as the
// operator knows it while it is on the worklist.
TEST_F(SampleStoreTest, TheStoreTellsTheSamplesItHoldsAndNamesAnEntryAsItStandsNow)
{
    const qint32 entry = AddPatient(9, QStringLiteral("ACC-9"));
    const FinishedSample sample =
        Sample(WorklistKind::Patient, entry, {result(QStringLiteral("TSH"), 1.0)});
    EXPECT_FALSE(store().HoldsSample(sample));
    EXPECT_EQ(store().CurrentEntry(entry),
              std::optional(NamedEntry{entry, WorklistKind::Patient, 9, QStringLiteral("ACC-9")}));

    store().StoreFinishedSample(sample);

    EXPECT_TRUE(store().HoldsSample(sample));
    FinishedSample other = sample;
    other.SampleID += 1;
    EXPECT_FALSE(store().HoldsSample(other));
    other = sample;
    other.TimeRead = other.TimeRead.addSecs(1);
    EXPECT_FALSE(store().HoldsSample(other));
    EXPECT_EQ(store().CurrentEntry(entry), std::nullopt);
}

TEST_F(SampleStoreTest, AnEntryStaysOnTheWorklistUntilEveryTestOfItEnded)
{
    const qint32 entry = AddPatient(3, QStringLiteral("ACC-2"));
    for (const char *test : {"TSH", "FT4", "FT3"})
        store().RecordTestStatuses(
            {{entry, QString::fromLatin1(test), KitLotOf(database(), test), RunStatus::Sampled}});

    const StoredSample first = store().StoreFinishedSample(
        Sample(WorklistKind::Patient, entry,
               {result(QStringLiteral("TSH"), 1.2), result(QStringLiteral("FT4"), 1.1)}));

    EXPECT_FALSE(first.EntryLeftWorklist);
    const auto patients = patientEntry(entry);
    ASSERT_TRUE(patients);
    EXPECT_NE(patients->SampleStatus(), RunStatus::Pending);
    const QList<TestKitInfoItem> tests = patients->TestKitInfo();
    ASSERT_EQ(tests.size(), 3);
    EXPECT_EQ(tests.at(0).TestCode + tests.at(0).Status, QStringLiteral("TSH20"));
    EXPECT_EQ(tests.at(1).TestCode + tests.at(1).Status, QStringLiteral("FT420"));
    EXPECT_EQ(tests.at(2).TestCode + tests.at(2).Status, QStringLiteral("FT32"));
    EXPECT_EQ(tests.at(0).KitLot, QString::number(KitLotOf(database(), "TSH")));

    const StoredSample second = store().StoreFinishedSample(
        Sample(WorklistKind::Patient, entry,
               {result(QStringLiteral("FT3"), 0, RunStatus::InstrumentFault)}));

    EXPECT_TRUE(second.EntryLeftWorklist);
    EXPECT_FALSE(patientEntry(entry));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Samples_WorklistID)"
                                  " FROM Samples")),
              QStringLiteral("2|1"));
}

TEST_F(SampleStoreTest, TestStatusesStartTheEntryKeepOneRowPerTestAndLeaveOutABadOne)
{
    const qint32 entry = AddPatient(4, QStringLiteral("ACC-3"));
    ASSERT_TRUE(patientEntry(entry));
    EXPECT_EQ(patientEntry(entry)->SampleStatus(), RunStatus::Pending);
    const qint32 tshLot = KitLotOf(database(), "TSH");
    const qint32 ft4Lot = KitLotOf(database(), "FT4");

    const QList<RefusedStatusChange> refused = store().RecordTestStatuses({
        {entry, QStringLiteral("TSH"), tshLot, RunStatus::Sampled},
        {entry, QStringLiteral("FT4"), ft4Lot, RunStatus::Pending},
        {entry + 1000, QStringLiteral("TSH"), tshLot, RunStatus::Sampled},
        {entry, QStringLiteral("TSH"), tshLot, RunStatus::Measuring},
        {entry, QStringLiteral("FT4"), ft4Lot, RunStatus::InstrumentFault},
    });

    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].Index, 2);
    EXPECT_EQ(refused[0].Error.number(), InstrumentRunError::UnknownEntry);

    const auto patients = patientEntry(entry);
    ASSERT_TRUE(patients);
    EXPECT_NE(patients->SampleStatus(), RunStatus::Pending);
    QStringList tests;
    for (const TestKitInfoItem &test : patients->TestKitInfo())
        tests.append(test.TestCode + QLatin1Char('/') + test.KitLot + QLatin1Char('/') +
                     test.Status);
    EXPECT_EQ(tests, QStringList({QStringLiteral("TSH/%1/3").arg(tshLot),
                                  QStringLiteral("FT4/%1/10").arg(ft4Lot)}));
    // Only a stored sample takes an entry off the worklist, even when its tests all ended.
    EXPECT_TRUE(patientEntry(entry));
}

// A test that ended before any reagent pack gave it (refused for its pack's kit lot, or for
// want of a pack) names no kit lot: not the test's registered lot, which did not measure it.
// A failure measured from a pack names that pack's lot as before.
TEST_F(SampleStoreTest, ATestNoPackGaveIsStoredWithoutAKitLot)
{
    const qint32 entry = AddPatient(5, QStringLiteral("ACC-4"));
    ASSERT_TRUE(
        store()
            .RecordTestStatuses({{entry, QStringLiteral("AFP"), 0, RunStatus::KitLotNotRegistered}})
            .isEmpty());
    FinishedResult refused = result(QStringLiteral("AFP"), 0, RunStatus::KitLotNotRegistered);
    refused.KitLot = 0;
    refused.CPS = 0;
    refused.ExtraText = QStringLiteral("Kit lot 246 of AFP not registered");
    FinishedResult fault = result(QStringLiteral("TSH"), 0, RunStatus::InstrumentFault);
    store().StoreFinishedSample(Sample(WorklistKind::Patient, entry, {refused, fault}));

    EXPECT_EQ(rows(QStringLiteral("SELECT Tests_Name, Res_Status, Res_KitLot,"
                                  " Res_KitLotsID IS NULL, Res_ExtraText FROM Results"
                                  " JOIN Tests ON Tests_ID = Res_TestsID ORDER BY Tests_Name")),
              QStringLiteral("AFP|14|0|1|Kit lot 246 of AFP not registered;TSH|10|%1|0|")
                  .arg(KitLotOf(database(), "TSH")));
    EXPECT_FALSE(patientEntry(entry)) << "both tests ended: the entry left the worklist";
}

// A test whose status says no pack measured it is stored with no kit lot, whatever lot the
// instrument named (one the catalogue does not even hold refuses nothing), and the lot it named
// is handed back to be noted; a test measured from a pack keeps its pack's lot.
struct NamedLotCase
{
    const char *name;
    qint32 status;
    // The lot the instrument names: -1 the test's registered lot.
    qint32 named;
    bool stored; // stored with the lot named, else with none
};

void PrintTo(const NamedLotCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class NamedLotTest : public SampleStoreTest, public testing::WithParamInterface<NamedLotCase>
{};

TEST_P(NamedLotTest, ATestNoPackMeasuredIsStoredWithNoKitLotWhateverLotItNames)
{
    const NamedLotCase &c = GetParam();
    const qint32 lot = c.named < 0 ? KitLotOf(database(), "AFP") : c.named;
    const qint32 storedLot = c.stored ? lot : 0;
    const qint32 entry = AddPatient(5, QStringLiteral("ACC-4"));
    ASSERT_TRUE(
        store().RecordTestStatuses({{entry, QStringLiteral("AFP"), lot, c.status}}).isEmpty());
    const auto before = patientEntry(entry);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->TestKitInfo().value(0).KitLot, QString::number(storedLot));

    FinishedResult named = result(QStringLiteral("AFP"), 0, c.status);
    named.KitLot = lot;
    const StoredSample stored =
        store().StoreFinishedSample(Sample(WorklistKind::Patient, entry, {named}));

    EXPECT_EQ(rows(QStringLiteral("SELECT Res_KitLot, Res_KitLotsID IS NULL FROM Results")),
              QStringLiteral("%1|%2").arg(storedLot).arg(storedLot == 0 ? 1 : 0));
    const QList<KitLotLeftOut> leftOut =
        storedLot == lot ? QList<KitLotLeftOut>() : QList<KitLotLeftOut>{{"AFP", c.status, lot}};
    EXPECT_EQ(stored.KitLotsLeftOut, leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, NamedLotTest,
    testing::Values(NamedLotCase{"NoReagent", RunStatus::NoReagent, -1, false},
                    NamedLotCase{"KitExpired", RunStatus::KitExpired, -1, false},
                    NamedLotCase{"NotRegisteredALotTheCatalogueLacks",
                                 RunStatus::KitLotNotRegistered, 999, false},
                    NamedLotCase{"NotAdjusted", RunStatus::KitLotNotAdjusted, -1, false},
                    NamedLotCase{"NotRegisteredNamingNone", RunStatus::KitLotNotRegistered, 0,
                                 false},
                    NamedLotCase{"MeasuredWithNoValue", RunStatus::NoValue, -1, true},
                    NamedLotCase{"Finished", RunStatus::Finished, -1, true}),
    [](const testing::TestParamInfo<NamedLotCase> &info) { return info.param.name; });

// What storing a sample of each other kind writes in the row of its kind.
struct KindCase
{
    const char *name;
    qint32 kind;
    std::function<qint32(const Database &)> addEntry;
    std::function<void(FinishedSample &, const Database &)> fill;
    QStringList tests;
    const char *kindRow;
    const char *expected;
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << c.name;
}

const KindCase KindCases[] = {
    {"Control",
     WorklistKind::Control,
     [](const Database &db) { return AddControl(2, ControlsId(db, QStringLiteral("THYROID")), 2); },
     [](FinishedSample &sample, const Database &db) {
         sample.ControlsID = ControlsId(db, QStringLiteral("THYROID"));
         sample.ControlLevel = 2;
     },
     {QStringLiteral("TSH"), QStringLiteral("FT4"), QStringLiteral("FT3")},
     "SELECT CLS_ControlsID = (SELECT Controls_ID FROM Controls WHERE Controls_Name = 'THYROID'),"
     " CLS_ControlName, CLS_ControlLot, CLS_ControlSource, CLS_ControlLevel, CLS_Expiration"
     " FROM ControlSamples",
     // The lot's expiration as shipped, 2027-11-30, moved to the database's first start.
     "1|THYROID|TH2411|Tessaryn Controls|2|{expiration}"},
    {"Adjustor",
     WorklistKind::Adjustor,
     [](const Database &db) { return AddAdjustor(5, AdjustorsId(db, QStringLiteral("TSH"), 2)); },
     [](FinishedSample &sample, const Database &db) {
         sample.AdjustorsID = AdjustorsId(db, QStringLiteral("TSH"), 2);
         sample.Results[0].CPS = 1000;
         sample.Results[0].Replicates = {1100, 1000, 900};
     },
     {QStringLiteral("TSH")},
     "SELECT AS_TestName, AS_KitLot, AS_AdjustorLot, AS_AdjustorLevel, AS_AdjustorCPS,"
     " AS_AltAdjustorCPS, AS_MeanCPS, AS_CV FROM AdjustorSamples",
     "TSH|241|312|2|1000|0|1000|10"},
    {"Verifier",
     WorklistKind::Verifier,
     [](const Database &) {
         return AddVerifier(6, QStringLiteral("VER-1"), QStringLiteral("VL7"), 'A', 1.5, 9.5);
     },
     [](FinishedSample &sample, const Database &) {
         sample.Accession = QStringLiteral("VER-1");
         sample.VerifierLot = QStringLiteral("VL7");
         sample.VerifierLevel = 'A';
         sample.VerifierLow = 1.5;
         sample.VerifierHigh = 9.5;
     },
     {QStringLiteral("CEA")},
     "SELECT VS_AccNum, VS_VerifierLotNum, VS_VerifierLevel, VS_VerifierLowRange,"
     " VS_VerifierHighRange FROM VerifierSamples",
     "VER-1|VL7|65|1.5|9.5"},
};

class SampleKindTest : public SampleStoreFixture, public testing::WithParamInterface<KindCase>
{};

TEST_P(SampleKindTest, IsStoredWithTheRowOfItsKindAndItsEntryLeaves)
{
    const KindCase &kind = GetParam();
    const qint32 entry = kind.addEntry(database());
    QList<FinishedResult> results;
    for (const QString &test : kind.tests)
        results.append(result(test, 1.5));
    FinishedSample sample = Sample(kind.kind, entry, results);
    kind.fill(sample, database());

    const StoredSample stored = store().StoreFinishedSample(sample);

    EXPECT_TRUE(stored.EntryLeftWorklist);
    EXPECT_EQ(rows(QString::fromLatin1(kind.kindRow)),
              QString::fromLatin1(kind.expected)
                  .replace(QStringLiteral("{expiration}"),
                           shippedDate(QDate(2027, 11, 30)).toString(Qt::ISODate)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Samples_Kind, Samples_WorklistID FROM Samples")),
              QStringLiteral("%1|%2").arg(kind.kind).arg(entry));
    // Only a patient result is flagged against the test's reference ranges.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(Res_Type), MAX(Res_Type),"
                                  " MAX(Res_PatRangesKey) FROM Results")),
              QStringLiteral("%1|%2|%2|0").arg(kind.tests.size()).arg(kind.kind));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Worklist")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(SampleStore, SampleKindTest, testing::ValuesIn(KindCases),
                         [](const testing::TestParamInfo<KindCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
