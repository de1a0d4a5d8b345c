/*
 * Tests Search on the four sample record objects. Text criteria match from the start of a field,
 * ignoring case; numbers and the verifier level must match exactly, and an optional time range
 * also applies. Patient cases store three patients on cups 1 to 3 read an hour apart and compare
 * the cups listed from the current row. The other tests run criteria lists through ExpectSearches,
 * inspect the SQLite plan for a time range, and check that a cup outside the rack raises and
 * leaves the previous selection in place.
 */
#include "ReviewFixture.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/review/SampleKeyQuery.h"
#include "platform/store/run/SampleTables.h"

namespace {

using namespace RunSamples;

// Patients (cup: accession, last, first, identifier, physician; read at 10:00 + cup hours):
// 1 "A-100" Miller Ann P1 House; 2 "A-200" miller Bob P2 Grey; 3 "B-100" Mills Ann P%3 House.
struct PatientSearchCase
{
    const char *name;
    // Positional order, as AllTogether uses it: cup, accession, last name, first name, identifier,
    // physician.
    PatSampleSearchCriteria criteria;
    const char *cups;
    // A null time leaves that end of the range open.
    QDateTime from = {};
    QDateTime to = {};
};

void PrintTo(const PatientSearchCase &c, std::ostream *out)
{
    *out << c.name;
}

// Percent and underscore in criteria are matched literally. In WithinTheRange, cup 3, read at
// 13:00, is kept; cup 1 is read at 11:00 and cup 2 has another first name.
const PatientSearchCase PatientSearchCases[] = {
    {"NoCriteria", {}, "1,2,3"},
    {"Cup", {.SampleCupNum = 2}, "2"},
    {"AccessionPrefix", {.AccNum = "A-"}, "1,2"},
    {"LastNameIgnoresCase", {.LastName = "MILLER"}, "1,2"},
    {"LastNamePrefix", {.LastName = "Mill"}, "1,2,3"},
    {"FirstName", {.FirstName = "ann"}, "1,3"},
    {"Identifier", {.Identifier = "P2"}, "2"},
    {"PercentIsNoWildcard", {.Identifier = "P%"}, "3"},
    {"UnderscoreIsNoWildcard", {.AccNum = "A_"}, ""},
    {"Physician", {.PhysicianName = "hou"}, "1,3"},
    {"AllTogether", {3, "B", "mills", "A", "P", "H"}, "3"},
    {"NoMatch", {.AccNum = "Z"}, ""},
    {"WithinTheRange", {.FirstName = "Ann"}, "3", At(12), At(13)},
};

class PatientSearchTest : public ReviewFixture,
                          public testing::WithParamInterface<PatientSearchCase>
{
protected:
    // Cup n is read at 10:00 plus n hours, so the cup also fixes the time.
    void storePatient(qint16 cup, const PatientDetails &patient)
    {
        FinishedSample sample = Sample(WorklistKind::Patient, AddPatient(0, patient),
                                       {result(QStringLiteral("TSH"), 2)});
        sample.Accession = patient.accession;
        sample.LastName = patient.lastName;
        sample.FirstName = patient.firstName;
        store(sample, cup, At(10 + cup));
    }
};

TEST_P(PatientSearchTest, KeepsTheMatchingSamplesOfTheRange)
{
    const PatientSearchCase &search = GetParam();
    // The accessions share prefixes, two last names differ only in case, and one identifier holds
    // a literal percent sign.
    storePatient(1, {"A-100", "Miller", "Ann", "P1", 0, {}, "House", ""});
    storePatient(2, {"A-200", "miller", "Bob", "P2", 0, {}, "Grey", ""});
    storePatient(3, {"B-100", "Mills", "Ann", "P%3", 0, {}, "House", ""});
    const std::shared_ptr<PatSampleCollab> samples = factory().GetPatSampleCollab();

    // Search reports success even when nothing matches; the listing is then empty.
    ASSERT_TRUE(samples->Search(search.criteria, search.from, search.to));
    EXPECT_EQ(CupsFromHere(*samples), QString::fromLatin1(search.cups));

    // A new read of the range lifts the search.
    ASSERT_TRUE(samples->RefreshByDateTime({}, {}));
    EXPECT_EQ(CupsFromHere(*samples), QStringLiteral("1,2,3"));
}

INSTANTIATE_TEST_SUITE_P(Review, PatientSearchTest, testing::ValuesIn(PatientSearchCases),
                         [](const testing::TestParamInfo<PatientSearchCase> &info) {
                             return std::string(info.param.name);
                         });

// Each search with its expected cups, the case's number in the message.
template <typename Collab, typename Criteria>
void ExpectSearches(Collab &samples, std::initializer_list<std::pair<Criteria, const char *>> cases)
{
    // Counts the cases so that a failure message names which entry failed.
    int number = 0;
    for (const auto &[criteria, cups] : cases) {
        // In googletest a failed ASSERT returns from this function, so later cases are skipped.
        ASSERT_TRUE(samples.Search(criteria, {}, {}));
        EXPECT_EQ(CupsFromHere(samples), QString::fromLatin1(cups)) << "case " << number++;
    }
}

// A day's samples among a year's are read from the index by kind and time, whether the range is
// closed or open at either end: never every sample of the kind, nor sorted afterwards.
TEST_F(ReviewFixture, ATimeRangeIsReadFromTheIndexByKindAndTime)
{
    // No text columns are named, so only the kind and time range constrain the query.
    const WorklistKindNames patients{WorklistKind::Patient,
                                     PatientSamplesTable::Name,
                                     PatientSamplesTable::SamplesId,
                                     {},
                                     QLatin1String()};
    // Column 3 of each EXPLAIN QUERY PLAN row is SQLite's detail text.
    SqlQuery plan(database(),
                  QStringLiteral("EXPLAIN QUERY PLAN ") +
                      SampleKeyQuery::Statement(patients, SamplesTable::Id, WorklistFilter()));
    // Only a lower bound is given, yet the plan must still show both time comparisons on the
    // index.
    SampleKeyQuery::Bind(plan, patients, WorklistFilter(), At(10), QDateTime());
    plan.exec();
    QStringList steps;
    while (plan.next())
        steps << plan.value<QString>(3);
    const QString shown = steps.join(QLatin1String("; "));
    EXPECT_TRUE(shown.contains(QLatin1String("Samples_ByKindTimeRead (Samples_Kind=? AND "
                                             "Samples_TimeRead>? AND Samples_TimeRead<?)")))
        << qPrintable(shown);
    // A TEMP B-TREE step would mean SQLite sorts the rows after reading them.
    EXPECT_FALSE(shown.contains(QLatin1String("TEMP B-TREE"))) << qPrintable(shown);
}

TEST_F(ReviewFixture, AControlSearchMatchesNameAndLot)
{
    // A THYROID control on cup 1 and a TUMOR control at level 1 on cup 2.
    store(StoredKinds[1], 1, At(10), QStringLiteral("TSH"));
    FinishedSample tumor = Sample(WorklistKind::Control,
                                  AddControl(0, ControlsId(database(), QStringLiteral("TUMOR")), 1),
                                  {result(QStringLiteral("PSA"), 2)});
    tumor.ControlsID = ControlsId(database(), QStringLiteral("TUMOR"));
    tumor.ControlLevel = 1;
    store(tumor, 2, At(11));
    const std::shared_ptr<CtlSampleCollab> samples = factory().GetCtlSampleCollab();

    // "thy" matches THYROID despite case, and both cup and name must match for a sample to be
    // kept.
    ExpectSearches<CtlSampleCollab, CtlSampleSearchCriteria>(
        *samples, {
                      {{}, "1,2"},
                      {{.ControlName = "thy"}, "1"},
                      {{.ControlLot = "TM24"}, "2"},
                      {{.SampleCupNum = 2, .ControlName = "TUMOR"}, "2"},
                      {{.SampleCupNum = 1, .ControlName = "TUMOR"}, ""},
                  });
}

TEST_F(ReviewFixture, AnAdjustorSearchMatchesTestAndLotExactly)
{
    store(StoredKinds[2], 1, At(10), QStringLiteral("TSH"));
    store(StoredKinds[2], 2, At(11), QStringLiteral("PSA"));
    const std::shared_ptr<AdjSampleCollab> samples = factory().GetAdjSampleCollab();

    // Lot 40 does not match 405, so lots compare as whole numbers, while "tsh" matches TSH despite
    // case.
    ExpectSearches<AdjSampleCollab, AdjSampleSearchCriteria>(
        *samples, {
                      {{}, "1,2"},
                      {{.TestName = "tsh"}, "1"},
                      {{.AdjustorLot = 405}, "2"},
                      {{.AdjustorLot = 40}, ""},
                      {{.TestName = "TSH", .AdjustorLot = 405}, ""},
                  });
}

TEST_F(ReviewFixture, AVerifierSearchMatchesTheLevelCharacterExactly)
{
    // The default verifier on cup 1, level 'A', lot VL7. "L" then matches only L2, so the lot is
    // matched from its start.
    store(StoredKinds[3], 1, At(10));
    FinishedSample other =
        Sample(WorklistKind::Verifier,
               AddVerifier(0, QStringLiteral("VX-2"), QStringLiteral("L2"), 'b', 1, 2),
               {result(QStringLiteral("CEA"), 2)});
    other.Accession = QStringLiteral("VX-2");
    other.VerifierLot = QStringLiteral("L2");
    other.VerifierLevel = 'b';
    store(other, 2, At(11));
    const std::shared_ptr<VerSampleCollab> samples = factory().GetVerSampleCollab();

    // 'b' does not match 'B', so the level is not folded to one case as the text fields are.
    ExpectSearches<VerSampleCollab, VerSampleSearchCriteria>(*samples,
                                                             {
                                                                 {{}, "1,2"},
                                                                 {{.AccNum = "ver"}, "1"},
                                                                 {{.VerifierLotNum = "L"}, "2"},
                                                                 {{.VerifierLevel = 'b'}, "2"},
                                                                 {{.VerifierLevel = 'B'}, ""},
                                                                 {{.VerifierLevel = 'A'}, "1"},
                                                             });
}

TEST_F(ReviewFixture, ACupOutsideTheRackIsRefusedAndTheSelectionStays)
{
    store(StoredKinds[0], 1, At(10));
    const std::shared_ptr<PatSampleCollab> samples = factory().GetPatSampleCollab();
    // Selects the single sample on cup 1 before the refused searches.
    samples->RefreshByDateTime({}, {});

    // Cups -1 and 1000 are both refused with the expected error number instead of returning false.
    for (const qint16 cup : {qint16(-1), qint16(1000)})
        EXPECT_EQ(ErrorNumberOf([&] { samples->Search({.SampleCupNum = cup}, {}, {}); }),
                  qint32(0x80040E21u));

    // The cursor is still on the sample selected before the refused searches.
    EXPECT_EQ(samples->SampleCupNum(), 1);
}

} // namespace
