/*
 * Serves the adjustment log's recordsets, picked by number, from rows read whole at each selection
 * and then stepped in memory through ReviewRows cursors. The adjustments are kept as a shared
 * block of compact rows plus a list of places into that block. A selection reads a fresh block,
 * sets the places to read order and sorts them; a later sort reorders only the places. Adjustment,
 * FindAdjustment and the views from Adjustments all reach rows through those places. Settings,
 * tests, replicates and previous slopes are plain lists replaced whole by their own selections,
 * while Reference queries on each call.
 */
#include "platform/store/kits/AdjLogDAWrapperClass.h"

#include "platform/store/Database.h"
#include "platform/store/kits/AdjLogStatements.h"

#include <numeric>

namespace {

// The order an ORDER BY on the value and then on AdjHist_ID gives: the value compared as a
// number, equal values by rising ID whichever way the value runs.
bool Before(AdjLogOrder order, const AdjLogAdjustmentBlock::Row &left,
            const AdjLogAdjustmentBlock::Row &right)
{
    const bool bySlope =
        order == AdjLogOrder::SlopeAscending || order == AdjLogOrder::SlopeDescending;
    const bool descending =
        order == AdjLogOrder::SlopeDescending || order == AdjLogOrder::InterceptDescending;
    // Stored compares IDs alone, so the list comes out by rising AdjHist_ID whatever the values
    // are.
    if (order != AdjLogOrder::Stored) {
        const double leftValue = bySlope ? left.slope : left.intercept;
        const double rightValue = bySlope ? right.slope : right.intercept;
        // Example by slope, rising: slopes 0.9, 1.2, 1.2 with IDs 3, 5, 7 give IDs 3, 5, 7.
        // Falling gives 5, 7, 3, because the tie between 5 and 7 still goes by rising ID.
        if (leftValue != rightValue)
            return descending ? rightValue < leftValue : leftValue < rightValue;
    }
    return left.id < right.id;
}

} // namespace

AdjLogDAWrapperClass::AdjLogDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{
    // The settings recordset holds its one row from construction on, before any selection;
    // ConfSettings reads it again.
    m_settings.reset({AdjLogStatements::Settings(*m_database)});
}

template <typename Action> auto AdjLogDAWrapperClass::onRecordset(qint16 nRecordset, Action action)
{
    // Each number picks one ReviewRows member, so Eof, Bof and the moves work alike on every
    // recordset; an unknown number raises UnknownRecordset.
    switch (nRecordset) {
    case AdjLogRecordset::Settings:
        return action(m_settings);
    case AdjLogRecordset::Adjustments:
        return action(m_adjustments);
    case AdjLogRecordset::Tests:
        return action(m_tests);
    case AdjLogRecordset::Replicates:
        return action(m_replicates);
    case AdjLogRecordset::PreviousAdjustment:
        return action(m_previous);
    default:
        StoreError::Raise(StoreError::UnknownRecordset,
                          QStringLiteral("AdjLogDAWrapper has no recordset %1.").arg(nRecordset));
    }
}

// The rows are read before the old ones are dropped: a failed read leaves the recordset as it
// was.
void AdjLogDAWrapperClass::SelectAdjustments(const AdjLogFilter &filter, AdjLogOrder order)
{
    const std::shared_ptr<AdjLogAdjustmentBlock> block = m_blocks.take();
    AdjLogStatements::Adjustments(*m_database, filter, *block);
    // The places start in read order: three rows give 0, 1, 2, which the sort then rearranges. The
    // rows themselves never move.
    QList<qint32> order0(qsizetype(block->rows.size()));
    std::iota(order0.begin(), order0.end(), 0);
    m_adjustments.reset(std::move(order0));
    // m_block must take the new block before the sort, because SortAdjustments compares through
    // m_block; views already handed out keep the old block alive.
    m_block = block;
    SortAdjustments(order);
}

void AdjLogDAWrapperClass::SortAdjustments(AdjLogOrder order)
{
    const AdjLogAdjustmentBlock &block = *m_block;
    // Only the places are sorted, by the rows they point at, so a new order costs no query.
    m_adjustments.sort([&block, order](qint32 left, qint32 right) {
        return Before(order, block.rows[size_t(left)], block.rows[size_t(right)]);
    });
}

void AdjLogDAWrapperClass::ClearAdjustments()
{
    m_adjustments.reset({});
    // This is a fresh empty block rather than the old one cleared: the old block is shared
    // read-only with views from Adjustments, which keep showing their rows.
    m_block = std::make_shared<AdjLogAdjustmentBlock>();
}

void AdjLogDAWrapperClass::SelectTests(const QDateTime &dtFrom, const QDateTime &dtTo)
{
    m_tests.reset(AdjLogStatements::Tests(*m_database, dtFrom, dtTo));
}

void AdjLogDAWrapperClass::SelectReplicates(qint32 lAdjHistID)
{
    m_replicates.reset(AdjLogStatements::Replicates(*m_database, lAdjHistID));
}

void AdjLogDAWrapperClass::SelectPreviousAdjustment(const QString &sTestName,
                                                    const QString &sKitLot, qint32 lAdjHistID)
{
    m_previous.reset(AdjLogStatements::PreviousSlopes(*m_database, sTestName, sKitLot, lAdjHistID));
}

bool AdjLogDAWrapperClass::Eof(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](const auto &rows) { return rows.eof(); });
}

bool AdjLogDAWrapperClass::Bof(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](const auto &rows) { return rows.bof(); });
}

bool AdjLogDAWrapperClass::MoveFirst(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](auto &rows) { return rows.moveFirst(); });
}

bool AdjLogDAWrapperClass::MoveNext(qint16 nRecordset)
{
    return onRecordset(nRecordset, [](auto &rows) { return rows.moveNext(); });
}

bool AdjLogDAWrapperClass::FindAdjustment(qint32 lAdjHistID)
{
    // The search runs over the places in the recordset's order and matches the ID of the row each
    // place points at.
    return m_adjustments.find(
        [this, lAdjHistID](qint32 row) { return m_block->rows[size_t(row)].id == lAdjHistID; });
}

bool AdjLogDAWrapperClass::FindTest(const QString &sTestName)
{
    return m_tests.find([&sTestName](const AdjLogTest &row) { return row.TestName == sTestName; });
}

AdjLogConfSettings AdjLogDAWrapperClass::ConfSettings()
{
    // The settings are read again on each call, so names or formats changed since construction
    // show.
    m_settings.reset({AdjLogStatements::Settings(*m_database)});
    return m_settings.current("ConfSettings");
}

AdjLogAdjustment AdjLogDAWrapperClass::Adjustment()
{
    return m_block->adjustment(m_adjustments.current("Adjustment"));
}

std::shared_ptr<const AdjLogAdjustmentList> AdjLogDAWrapperClass::Adjustments()
{
    // The view takes its own order list and shares the block, so later sorts, selections or clears
    // do not change a list already handed out.
    return std::make_shared<AdjLogAdjustmentView>(m_block, m_adjustments.rows());
}

AdjLogTest AdjLogDAWrapperClass::Test()
{
    return m_tests.current("Test");
}

AdjLogReplicate AdjLogDAWrapperClass::Replicate()
{
    return m_replicates.current("Replicate");
}

double AdjLogDAWrapperClass::PreviousSlope()
{
    // With no earlier adjustment of that test and kit lot, this gives 0 rather than raising.
    return m_previous.eof() ? 0 : m_previous.current("PreviousSlope");
}

AdjLogReference AdjLogDAWrapperClass::Reference(qint32 lAdjHistID)
{
    // This is not a recordset: each call runs its query anew and moves no cursor.
    return AdjLogStatements::Reference(*m_database, lAdjHistID);
}
