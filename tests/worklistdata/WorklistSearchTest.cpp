/*
 * Checks that the worklist collaborators' Search narrows the rows they walk to those matching a
 * cup, accession, names or verifier level, and that Fetch or Requery brings every row back. A
 * parameterised suite stores four patients whose accessions and names hold %, _ and quote
 * characters. It runs each case of PatientSearches on the same collaborator and compares the
 * accessions left with the expected set.
 */
#include "WorklistFixture.h"

#include "platform/store/StoreError.h"

#include <QSet>
#include <ostream>

namespace {

struct PatientRow
{
    qint16 cup;
    const char *accession;
    const char *lastName;
    const char *firstName;
};

// Accessions and names holding the characters a LIKE pattern or SQL text would misread.
const PatientRow Patients[] = {
    {5, "ACC%1", "O'Brien", "Mary"},
    {6, "ACCX1", "OBrien", "Maryann"},
    {7, "ACC_1", "o'brien", "Ann"},
    {5, "B'1", "Smith%", "Mary"},
};

// One search case; its name also names the generated test, so it must be unique and hold only
// letters, digits or underscores.
struct PatientSearch
{
    const char *name;
    PatWLSearchCriteria criteria;
    QSet<QString> found; // accessions
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const PatientSearch &param, std::ostream *out)
{
    *out << param.name;
}

// Criteria read cup, accession, last name, first name; 0 or an empty string sets no condition.
// Text matches as a case-insensitive prefix, with %, _ and ' taken literally. In
// AllFieldsTogether, only ACC_1 has cup 7, starts with ACC_, has last name o'brien and first name
// Ann.
const PatientSearch PatientSearches[] = {
    {"Everything", {}, {"ACC%1", "ACCX1", "ACC_1", "B'1"}},
    {"PercentIsItself", {0, "ACC%", {}, {}}, {"ACC%1"}},
    {"UnderscoreIsItself", {0, "ACC_", {}, {}}, {"ACC_1"}},
    {"QuoteIsItself", {0, "B'", {}, {}}, {"B'1"}},
    {"BackslashMatchesNothing", {0, "ACC\\", {}, {}}, {}},
    {"AccessionIgnoresCase", {0, "acc%1", {}, {}}, {"ACC%1"}},
    {"AccessionPrefix", {0, "ACC", {}, {}}, {"ACC%1", "ACCX1", "ACC_1"}},
    {"LastNameWithQuoteAnyCase", {0, {}, "O'B", {}}, {"ACC%1", "ACC_1"}},
    {"LastNameWithPercent", {0, {}, "Smith%", {}}, {"B'1"}},
    {"Cup", {5, {}, {}, {}}, {"ACC%1", "B'1"}},
    {"CupAndFirstName", {5, {}, {}, "Mary"}, {"ACC%1", "B'1"}},
    {"FirstNamePrefix", {0, {}, {}, "Mary"}, {"ACC%1", "ACCX1", "B'1"}},
    {"AllFieldsTogether", {7, "ACC_", "O'", "An"}, {"ACC_1"}},
    {"NoMatch", {0, {}, "Zed", {}}, {}},
    {"CupWithoutEntries", {8, {}, {}, {}}, {}},
};

class WorklistPatientSearchTest : public WorklistFixture,
                                  public ::testing::WithParamInterface<PatientSearch>
{
protected:
    void SetUp() override
    {
        WorklistFixture::SetUp();
        // The stored rows and every search in a test go through this one collaborator, so its
        // cursor and filter carry from step to step.
        m_patients = factory()->GetPatWLCollab();
        for (const PatientRow &row : Patients) {
            m_patients->AddNew();
            m_patients->SetSampleCupNum(row.cup);
            m_patients->SetAccNum(QString::fromLatin1(row.accession));
            m_patients->SetLastName(QString::fromLatin1(row.lastName));
            m_patients->SetFirstName(QString::fromLatin1(row.firstName));
            m_patients->Update();
        }
    }

    // Walks from the first row to Eof, leaving the cursor at the end; as a set, the order the rows
    // come in does not matter here.
    QSet<QString> accessions()
    {
        QSet<QString> found;
        for (m_patients->MoveFirst(); !m_patients->Eof(); m_patients->MoveNext())
            found.insert(m_patients->AccNum());
        return found;
    }

    std::shared_ptr<PatWLCollab> m_patients;
};

TEST_P(WorklistPatientSearchTest, KeepsTheMatchingEntriesUntilFetch)
{
    const PatientSearch &search = GetParam();
    // Search answers whether any row matched, and an empty result leaves the cursor at both Bof
    // and Eof.
    EXPECT_EQ(m_patients->Search(search.criteria), !search.found.isEmpty());
    EXPECT_EQ(accessions(), search.found);
    EXPECT_EQ(m_patients->Eof() && m_patients->Bof(), search.found.isEmpty());

    // The filter stays on the collaborator until Fetch, which must bring back all four stored
    // rows.
    m_patients->Fetch();
    EXPECT_EQ(accessions().size(), qsizetype(std::size(Patients)));
}

using WorklistSearchTest = WorklistFixture;

INSTANTIATE_TEST_SUITE_P(Criteria, WorklistPatientSearchTest, ::testing::ValuesIn(PatientSearches),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorklistSearchTest, VerifierSearchMatchesTheLevelCodeExactly)
{
    const auto verifiers = factory()->GetVerWLCollab();
    // Verifier criteria put the cup first, the lot third and the level fourth, and 0 sets no
    // condition. The level matches exactly, so 'A' and 'a' select different rows. The lot matches
    // as a case-insensitive prefix with % taken literally, so "l%" finds L%7 but not L17.
    const struct
    {
        qint16 cup;
        const char *lot;
        quint8 level;
    } rows[] = {{1, "L%7", 'A'}, {2, "L17", 'a'}, {2, "M1", 'A'}};
    for (const auto &row : rows) {
        verifiers->AddNew();
        verifiers->SetSampleCupNum(row.cup);
        verifiers->SetVerifierLotNum(QString::fromLatin1(row.lot));
        verifiers->SetVerifierLevel(row.level);
        verifiers->Update();
    }
    // Joins the lots in the order the collaborator yields them, so each expected string also fixes
    // that order.
    const auto lots = [&] {
        QStringList found;
        for (verifiers->MoveFirst(); !verifiers->Eof(); verifiers->MoveNext())
            found << verifiers->VerifierLotNum();
        return found.join(QLatin1Char(' '));
    };

    EXPECT_TRUE(verifiers->Search({0, {}, {}, 'A'}));
    EXPECT_EQ(lots(), QStringLiteral("L%7 M1"));
    EXPECT_TRUE(verifiers->Search({0, {}, {}, 'a'}));
    EXPECT_EQ(lots(), QStringLiteral("L17"));
    EXPECT_TRUE(verifiers->Search({0, {}, QStringLiteral("l%"), 0}));
    EXPECT_EQ(lots(), QStringLiteral("L%7"));
    EXPECT_TRUE(verifiers->Search({2, {}, QStringLiteral("L"), 0}));
    EXPECT_EQ(lots(), QStringLiteral("L17"));
    // Cup 1 holds only L%7, whose level is 'A', so nothing matches.
    EXPECT_FALSE(verifiers->Search({1, {}, {}, 'a'}));
    // Requery drops the filter and yields all three rows in the order they were stored.
    verifiers->Requery();
    EXPECT_EQ(lots(), QStringLiteral("L%7 L17 M1"));
}

TEST_F(WorklistSearchTest, ControlAndAdjustorSearchesMatchTheCup)
{
    const auto controls = factory()->GetCtlWLCollab();
    const auto adjustors = factory()->GetAdjWLCollab();
    for (const qint16 cup : {3, 4, 3}) {
        controls->AddNew();
        controls->SetSampleCupNum(cup);
        controls->SetControlsID(controlLots().at(0));
        controls->Update();
        adjustors->AddNew();
        adjustors->SetSampleCupNum(cup);
        adjustors->SetAdjustorsID(adjustorDefinitions().at(0));
        adjustors->Update();
    }
    const auto cups = [](WorklistCollab &collab) {
        QList<qint16> found;
        for (collab.MoveFirst(); !collab.Eof(); collab.MoveNext())
            found.append(collab.SampleCupNum());
        return found;
    };

    EXPECT_TRUE(controls->Search(3));
    EXPECT_EQ(cups(*controls), QList<qint16>({3, 3}));
    EXPECT_TRUE(adjustors->Search(4));
    EXPECT_EQ(cups(*adjustors), QList<qint16>({4}));
    // Cup 0 sets no condition and returns all three rows in the order they were stored.
    EXPECT_TRUE(controls->Search(0));
    EXPECT_EQ(cups(*controls), QList<qint16>({3, 4, 3}));
    EXPECT_FALSE(adjustors->Search(5));
    EXPECT_TRUE(adjustors->Eof() && adjustors->Bof());
}

// The search itself must fail with StoreError::Refused for cups -1 and 1000, rather than return no
// rows.
TEST_F(WorklistSearchTest, ASearchForACupOutsideTheRangeIsRefused)
{
    const auto patients = factory()->GetPatWLCollab();
    for (const qint16 cup : {qint16(-1), qint16(1000)})
        EXPECT_EQ(ErrorNumberOf([&] { patients->Search({cup, {}, {}, {}}); }), StoreError::Refused);
}

} // namespace
