/*
 * Tests the StartingCup helpers that number worklist rows from a starting cup. They cover key
 * filtering, reading the start text, checking the selected row, planning cup numbers over a run of
 * rows without cups, kind letters, cup texts, and writing a cup through each kind's record object.
 * The pure functions are checked with plain and parameterized cases. The write test uses the
 * worklist store fixture, with entries added through m_import.
 */
#include "worklist/StartingCup.h"
#include "WorklistFileStoreFixture.h"

namespace {

using StartingCup::Row;
using StartingCup::StartStatus;

// Besides the digits, the small key codes listed first pass; letters, punctuation, space, 127 and
// 233 are dropped.
TEST(StartingCupKeys, DigitsAndControlKeysPassEverythingElseIsDropped)
{
    for (const qint16 key : std::initializer_list<qint16>{'0', '5', '9', 8, 3, 22, 24, 26, 13})
        EXPECT_TRUE(StartingCup::KeyPasses(key)) << key;
    for (const qint16 key :
         std::initializer_list<qint16>{'a', 'Z', '-', ' ', '.', '+', '/', ':', 127, 233})
        EXPECT_FALSE(StartingCup::KeyPasses(key)) << key;
}

// One ReadStart case: the input text, the expected status, and the cup, which is 0 in every case
// whose status is not Accepted.
struct StartCase
{
    const char *text;
    StartStatus status;
    qint16 cup;
};

// Lets gtest print a failing case as its quoted input text.
void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class StartingCupStart : public ::testing::TestWithParam<StartCase>
{};

// Covers blanks, leading zeros, surrounding spaces and the 998 upper bound, as well as texts that
// are zero, too large, signed or not plain digits.
TEST_P(StartingCupStart, AcceptsOneTo998)
{
    const StartingCup::Start start = StartingCup::ReadStart(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(start.status, GetParam().status);
    EXPECT_EQ(start.cup, GetParam().cup);
}

INSTANTIATE_TEST_SUITE_P(Texts, StartingCupStart,
                         ::testing::Values(StartCase{"", StartStatus::Blank, 0},
                                           StartCase{"   ", StartStatus::Blank, 0},
                                           StartCase{"1", StartStatus::Accepted, 1},
                                           StartCase{"007", StartStatus::Accepted, 7},
                                           StartCase{" 42 ", StartStatus::Accepted, 42},
                                           StartCase{"998", StartStatus::Accepted, 998},
                                           StartCase{"0", StartStatus::OutOfRange, 0},
                                           StartCase{"00", StartStatus::OutOfRange, 0},
                                           StartCase{"999", StartStatus::OutOfRange, 0},
                                           StartCase{"99999999999", StartStatus::OutOfRange, 0},
                                           StartCase{"-5", StartStatus::OutOfRange, 0},
                                           StartCase{"1e2", StartStatus::OutOfRange, 0},
                                           StartCase{"12a", StartStatus::OutOfRange, 0},
                                           StartCase{"abc", StartStatus::OutOfRange, 0}));

// Each row as its cup text and kind letter, its entry's key after a "#" (the rows of a started
// entry share it); without one, 100 and up by row.
QList<Row> Rows(std::initializer_list<const char *> cupsAndKinds)
{
    QList<Row> rows;
    // key counts up for every row, tagged or not, so an untagged row always gets 100 plus its
    // position.
    qint32 key = 100;
    for (const char *cupAndKind : cupsAndKinds) {
        const QStringList parts = QString::fromLatin1(cupAndKind).split(u'#');
        const QString &text = parts[0];
        const QString tag = parts.size() > 1 ? parts[1] : QString::number(key);
        // The last character is the kind letter and the rest is the cup text; e.g. "004V" as the
        // fourth row gives cup "004", kind "V" and tag "103".
        rows.append({text.chopped(1), text.right(1), tag});
        ++key;
    }
    return rows;
}

// Index -1, and any index into an empty list, mean no selection. A cup text of only spaces counts
// as no cup, so "   P" opens.
TEST(StartingCupOpening, NeedsASelectedRowWithoutACup)
{
    using StartingCup::Opening;
    EXPECT_EQ(StartingCup::CheckOpening({}, -1), Opening::NoSelection);
    EXPECT_EQ(StartingCup::CheckOpening({}, 0), Opening::NoSelection);
    const QList<Row> rows = Rows({"   P", "005C"});
    EXPECT_EQ(StartingCup::CheckOpening(rows, -1), Opening::NoSelection);
    EXPECT_EQ(StartingCup::CheckOpening(rows, 0), Opening::Open);
    EXPECT_EQ(StartingCup::CheckOpening(rows, 1), Opening::HasCup);
}

// numbered lists each row that should receive a cup, as (row index, cup text), in step order.
struct PlanCase
{
    const char *name;
    QList<Row> rows;
    qint32 selected;
    qint16 start;
    // Row index, cup text.
    QList<QPair<qint32, QString>> numbered;
};

void PrintTo(const PlanCase &c, std::ostream *out)
{
    *out << c.name;
}

class StartingCupPlan : public ::testing::TestWithParam<PlanCase>
{};

TEST_P(StartingCupPlan, NumbersTheEntriesOfTheRunOfRowsWithoutACup)
{
    // Each step's cup text must parse to its cup, and every row it numbers must carry the step's
    // key and kind. The flattened list is then compared in order.
    const QList<StartingCup::Step> steps =
        StartingCup::Plan(GetParam().rows, GetParam().selected, GetParam().start);
    QList<QPair<qint32, QString>> numbered;
    for (const StartingCup::Step &step : steps) {
        EXPECT_EQ(step.cupText.toInt(), step.cup);
        for (const qint32 row : step.rows) {
            numbered.append({row, step.cupText});
            const Row &shown = GetParam().rows[row];
            EXPECT_EQ(step.primaryKey, shown.tag.toInt());
            EXPECT_EQ(step.kind, StartingCup::KindOfLetter(shown.kindLetter));
        }
    }
    EXPECT_EQ(numbered, GetParam().numbered);
}

// Numbering stops at the first row with a cup and never passes 998; e.g. a start of 997 on three
// rows gives 997 and 998 and leaves the third. In the tagged cases, all rows of one entry share a
// single number, including a row above the selection.
INSTANTIATE_TEST_SUITE_P(
    Runs, StartingCupPlan,
    ::testing::Values(
        PlanCase{"ThreeBlanksThenACup",
                 Rows({"P", "C", "A", "004V", "V"}),
                 0,
                 7,
                 {{0, "007"}, {1, "008"}, {2, "009"}}},
        PlanCase{"StartOf998NumbersOneRow", Rows({"P", "P", "P"}), 0, 998, {{0, "998"}}},
        PlanCase{"StartOf997NumbersTwoRowsAtMost",
                 Rows({"P", "P", "P"}),
                 0,
                 997,
                 {{0, "997"}, {1, "998"}}},
        PlanCase{"LastRowSelected", Rows({"P", "P", "P"}), 2, 42, {{2, "042"}}},
        PlanCase{"FromTheMiddleDown",
                 Rows({"P", "001P", "V", "A", "C"}),
                 2,
                 100,
                 {{2, "100"}, {3, "101"}, {4, "102"}}},
        PlanCase{
            "BlankCupTextCountsAsNoCup", Rows({"   P", "  V"}), 0, 5, {{0, "005"}, {1, "006"}}},
        PlanCase{"NoSelection", Rows({"P"}), -1, 5, {}},
        PlanCase{"EachEntryTakesOneNumberForAllItsRows",
                 Rows({"P#1", "P#1", "P#1", "P#2", "P#2", "V#3", "010P#4"}),
                 0,
                 70,
                 {{0, "070"}, {1, "070"}, {2, "070"}, {3, "071"}, {4, "071"}, {5, "072"}}},
        PlanCase{"AnEntrysRowAboveTheSelectedOneShowsItsNumberToo",
                 Rows({"P#1", "C#2", "P#1"}),
                 1,
                 5,
                 {{1, "005"}, {0, "006"}, {2, "006"}}},
        PlanCase{"StartOf998GivesOneEntryAllItsRows",
                 Rows({"P#1", "P#1", "P#2"}),
                 0,
                 998,
                 {{0, "998"}, {1, "998"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartingCupTexts, KindLettersAndCupTexts)
{
    // KindOfLetter trims spaces but is case-sensitive and needs exactly one letter, otherwise it
    // returns 0. CupText pads to three digits and gives an empty text for 0.
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral("P")), WorklistKind::Patient);
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral("C")), WorklistKind::Control);
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral("A")), WorklistKind::Adjustor);
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral(" V ")), WorklistKind::Verifier);
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral("p")), 0);
    EXPECT_EQ(StartingCup::KindOfLetter(QStringLiteral("PV")), 0);
    EXPECT_EQ(StartingCup::CupText(7), QStringLiteral("007"));
    EXPECT_EQ(StartingCup::CupText(42), QStringLiteral("042"));
    EXPECT_EQ(StartingCup::CupText(998), QStringLiteral("998"));
    EXPECT_EQ(StartingCup::CupText(0), QString());
}

class StartingCupWrite : public WorklistFileStoreFixture
{};

// Each row goes through its own kind's record object, and an entry that has left the worklist
// gets nothing: its cup does not land on whatever entry is current.
TEST_F(StartingCupWrite, WritesEachKindThroughItsRecordObjectAndSkipsAGoneEntry)
{
    WorklistLines lines = validLines();
    // Every cup is zeroed so that WriteCup has something to set. An extra patient is added so it
    // can be deleted later.
    for (PatWLLine &patient : lines.Patients)
        patient.nSampleCupNum = 0;
    lines.Patients.append({0, 1, QStringLiteral("GONE"), {}, {}, {}, 0, QDate(), {}, {}});
    lines.Controls[0].nSampleCupNum = 0;
    lines.Adjustors[0].nSampleCupNum = 0;
    lines.Verifiers[0].nSampleCupNum = 0;
    m_import->AddEntries(lines);

    // Refetches, then steps from the first record to the position, leaving that record current
    // when its key is returned.
    const auto keyOf = [](WorklistCollab &collab, int position) {
        collab.Fetch();
        collab.MoveFirst();
        for (int i = 0; i < position; ++i)
            collab.MoveNext();
        return collab.PrimaryKey();
    };
    const qint32 patient = keyOf(*m_patients, 0);
    const qint32 gone = keyOf(*m_patients, 1);
    // Delete acts on the current record, which keyOf has just left on the second patient, so gone
    // becomes a key no longer on the worklist.
    m_patients->Delete();
    // Refetch and move first so that the remaining patient is current.
    m_patients->Fetch();
    m_patients->MoveFirst();

    EXPECT_TRUE(StartingCup::WriteCup(*m_patients, patient, 7));
    EXPECT_TRUE(StartingCup::WriteCup(*m_controls, keyOf(*m_controls, 0), 8));
    EXPECT_TRUE(StartingCup::WriteCup(*m_adjustors, keyOf(*m_adjustors, 0), 9));
    EXPECT_TRUE(StartingCup::WriteCup(*m_verifiers, keyOf(*m_verifiers, 0), 10));
    // The remaining patient is made current before writing to the gone key, so a write that fell
    // through to the current entry would change its cup from 7 to 11.
    m_patients->GoToRec(patient);
    EXPECT_FALSE(StartingCup::WriteCup(*m_patients, gone, 11));

    const WorklistLines after = worklist();
    // Only one patient remains, still at cup 7, and each kind's first entry holds the cup written
    // for it.
    ASSERT_EQ(after.Patients.size(), 1);
    EXPECT_EQ(after.Patients[0].nSampleCupNum, 7);
    EXPECT_EQ(after.Controls[0].nSampleCupNum, 8);
    EXPECT_EQ(after.Adjustors[0].nSampleCupNum, 9);
    EXPECT_EQ(after.Verifiers[0].nSampleCupNum, 10);
}

} // namespace
