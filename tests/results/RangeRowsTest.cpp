/*
 * Checks how RangeRows lists the reference ranges of one result through a callback, and which code
 * it answers, using an in-memory source that serves as both the patient and the control
 * collaborator. Each table case fills the source, picks Patient or Control, and compares the code
 * and the collected name and range rows with the expected ones. The source's fetch and its moves
 * can be made to fail, so a case can show which rows were already passed on before the failure.
 */
#include "results/RangeRows.h"
#include "components/ReviewData.h"

#include <gtest/gtest.h>

namespace {

// One stored range as the source answers it: each limit with its operator code, read back field by
// field at the current position.
struct StoredRange
{
    QString name;
    double low;
    qint32 lowOperator;
    double high;
    qint32 highOperator;
};

// The ranges of one key held in memory; fetching or moving can be made to fail.
class HeldRanges final : public PatRangesCollab, public CtlRangesCollab
{
public:
    QList<StoredRange> stored;
    // When set, the fetch answers false whatever the key. The key is ignored here, so the empty
    // listing for key 0 comes from RangeRows itself.
    bool fetchFails = false;
    // The move that answers False (0 none, 1 the first, 2 the next after it, ...).
    int failingMove = 0;

    // Each fetch resets the position and the move count, so failingMove counts from the first move
    // after it.
    bool FetchByKey(qint32) override
    {
        m_at = 0;
        m_moves = 0;
        return !fetchFails;
    }
    bool MoveFirst() override { return Move(0); }
    bool MoveNext() override { return Move(m_at + 1); }
    // For an empty list, Bof and Eof both answer true.
    bool Eof() override { return m_at >= stored.size(); }
    bool Bof() override { return stored.isEmpty(); }
    void Close() override {}
    QString RangeName() override { return stored[m_at].name; }
    double LowLimit() override { return stored[m_at].low; }
    double HighLimit() override { return stored[m_at].high; }
    qint32 LowOperator() override { return stored[m_at].lowOperator; }
    qint32 HighOperator() override { return stored[m_at].highOperator; }

private:
    // Every move counts, even one that lands past the end. With failingMove 2, MoveFirst succeeds,
    // the first row is listed, and the MoveNext after it answers false.
    bool Move(qsizetype at)
    {
        m_at = at;
        return ++m_moves != failingMove && !Eof();
    }
    qsizetype m_at = 0;
    int m_moves = 0;
};

struct ListedRow
{
    QString name;
    QString range;
    bool operator==(const ListedRow &) const = default;
};

// The Child range, with low operator 3 and a high of -1, is listed by its low limit alone, as
// ">0.70".
const QList<StoredRange> TwoRanges = {{QStringLiteral("Adult"), 0.4, 0, 4.0, 0},
                                      {QStringLiteral("Child"), 0.7, 3, -1, 0}};

// Fields in the order the cases give them: name, control or patient, key, stored ranges, fetch
// failure, failing move, range factor, unit factor, expected code and expected rows.
struct RangeCase
{
    const char *name;
    bool control;
    qint32 key;
    QList<StoredRange> stored;
    bool fetchFails;
    int failingMove;
    double rangeFactor;
    double unitFactor;
    RangeRows::Code code;
    QList<ListedRow> rows;
};

void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class RangeRowsTable : public testing::TestWithParam<RangeCase>
{};

TEST_P(RangeRowsTable, TheRangesOfAResultAreListedOrWhyNot)
{
    const RangeCase &c = GetParam();
    HeldRanges ranges;
    ranges.stored = c.stored;
    ranges.fetchFails = c.fetchFails;
    ranges.failingMove = c.failingMove;
    const RangeRows rows(1);
    QList<ListedRow> listed;
    // Rows are collected in the order RangeRows passes them on.
    const auto add = [&](const QString &sName, const QString &sRange) {
        listed.append({sName, sRange});
    };
    // Both calls ask for 2 decimals, which gives the two places in each expected range; Control
    // also gets the name "TSH" that its single row carries.
    const RangeRows::Code code =
        c.control ? rows.Control(ranges, c.key, QStringLiteral("TSH"), c.rangeFactor, 2,
                                 c.unitFactor, add)
                  : rows.Patient(ranges, c.key, c.rangeFactor, 2, c.unitFactor, add);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(listed, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeRowsTable,
    testing::Values(
        RangeCase{"PatientEveryRange",
                  false,
                  7,
                  TwoRanges,
                  false,
                  0,
                  1,
                  1,
                  RangeRows::Shown,
                  {{"Adult", "0.40 - 4.00"}, {"Child", ">0.70"}}},
        RangeCase{"PatientTimesTheRangeFactor",
                  false,
                  7,
                  TwoRanges.mid(0, 1),
                  false,
                  0,
                  10,
                  1,
                  RangeRows::Shown,
                  {{"Adult", "4.00 - 40.00"}}},
        RangeCase{"PatientInTheResultsUnit",
                  false,
                  7,
                  TwoRanges.mid(0, 1),
                  false,
                  0,
                  1,
                  12.87,
                  RangeRows::Shown,
                  {{"Adult", "5.15 - 51.48"}}},
        RangeCase{"PatientKeyZeroListsNothing",
                  false,
                  0,
                  TwoRanges,
                  false,
                  0,
                  1,
                  1,
                  RangeRows::Shown,
                  {}},
        RangeCase{"PatientKeyWithoutRanges", false, 7, {}, false, 0, 1, 1, RangeRows::NoRanges, {}},
        RangeCase{"PatientFetchFails", false, 7, TwoRanges, true, 0, 1, 1, RangeRows::Failed, {}},
        RangeCase{"PatientMoveFailsAfterARow",
                  false,
                  7,
                  TwoRanges,
                  false,
                  2,
                  1,
                  1,
                  RangeRows::Failed,
                  {{"Adult", "0.40 - 4.00"}}},
        RangeCase{"ControlTheFirstRangeUnderTheTest",
                  true,
                  55,
                  TwoRanges,
                  false,
                  0,
                  1,
                  1,
                  RangeRows::Shown,
                  {{"TSH", "0.40-4.00"}}},
        RangeCase{
            "ControlKeyZeroListsNothing", true, 0, TwoRanges, false, 0, 1, 1, RangeRows::Shown, {}},
        RangeCase{"ControlKeyWithoutRanges", true, 55, {}, false, 0, 1, 1, RangeRows::NoRanges, {}},
        RangeCase{"ControlFetchFails", true, 55, TwoRanges, true, 0, 1, 1, RangeRows::Failed, {}},
        RangeCase{"ControlMoveFails", true, 55, TwoRanges, false, 1, 1, 1, RangeRows::Failed, {}}),
    [](const testing::TestParamInfo<RangeCase> &info) { return info.param.name; });

} // namespace
