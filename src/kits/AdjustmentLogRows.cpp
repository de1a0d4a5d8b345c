/*
 * Supplies the adjustment log list's rows from a shared adjustment list, writing each cell's text
 * only when asked for it, with the formatter and a copy of the log settings given at construction.
 * Text picks the cell by column, and the error, slope and intercept cells come from
 * AdjustmentRowCells, so the list and other users of those rules agree. Sort orders row indices by
 * each adjustment's group index or local second rather than by the cell texts, and hands every
 * other column to ListRows::Sort. InOrder lets the caller skip sorting when the date column is
 * already in order.
 */
#include "kits/AdjustmentLogRows.h"

#include "components/Formatter.h"
#include "dialogs/DialogTexts.h"
#include "kits/AdjustmentTexts.h"
#include "kits/ShownValues.h"
#include "kits/frmAdjustmentLog.h"
#include "platform/controls/ListSort.h"

namespace {

// Fields run from largest to smallest and are zero-padded, so comparing the texts gives the same
// order as comparing the times: month 9 is written 09 and sorts before 10.
const QString SortTimeForm = QStringLiteral("yyyy/MM/dd HH:mm:ss");
// The errors a row can show: none, failed, expired.
constexpr qint32 ErrorsShown = 3;

} // namespace

// The list is shared, not copied; the formatter is held by reference and must outlive these rows.
AdjustmentLogRows::AdjustmentLogRows(std::shared_ptr<const AdjLogAdjustmentList> adjustments,
                                     const Formatter &formatter, const AdjLogConfSettings &settings)
    : m_adjustments(std::move(adjustments)), m_formatter(formatter), m_settings(settings)
{}

qint32 AdjustmentLogRows::Count() const
{
    return m_adjustments->Count();
}

QString AdjustmentLogRows::Text(qint32 row, int column) const
{
    using Log = frmAdjustmentLog;
    // Each cell read fetches its row's adjustment again, because Text is called once per cell.
    const AdjLogAdjustment adjustment = m_adjustments->Adjustment(row);
    switch (column) {
    case Log::TestColumn:
        return adjustment.TestName;
    case Log::KitLotColumn:
        return adjustment.KitLot;
    case Log::DateColumn:
        return m_formatter.FormatDate(adjustment.CalibrationDate, 1, m_settings.DateFormat);
    case Log::TimeColumn:
        return m_formatter.FormatTime(adjustment.CalibrationDate, m_settings.TimeFormat);
    case Log::ErrorColumn:
    case Log::SlopeColumn:
    case Log::InterceptColumn: {
        // All three cells are worked out together, and only the one for the asked column is
        // returned; the lambda captures this so the configured number format applies.
        const AdjustmentCells cells = AdjustmentRowCells(
            adjustment,
            [this](double dValue, qint16 nDecimals) {
                return ShownNumber(m_formatter, dValue, nDecimals, m_settings.NumberFormat);
            },
            &DialogText);
        return column == Log::ErrorColumn   ? cells.error
               : column == Log::SlopeColumn ? cells.slope
                                            : cells.intercept;
    }
    case Log::SortDateColumn:
        // The hidden sort column's text, in the sortable form above rather than the display
        // formats.
        return adjustment.CalibrationDate.toString(SortTimeForm);
    default:
        // Columns these rows do not know show empty.
        return {};
    }
}

QString AdjustmentLogRows::Key(qint32 row) const
{
    // The key is "A" followed by the adjustment's history number, so number 42 gives "A42".
    return QStringLiteral("A%1").arg(m_adjustments->AdjHistID(row));
}

QString AdjustmentLogRows::SmallIcon(qint32) const
{
    // Each row names the same small icon, whatever the row.
    return QStringLiteral("Dummy");
}

bool AdjustmentLogRows::InOrder(int column, bool descending) const
{
    // Only the hidden date column can report itself already in order, by checking every row's
    // local second in the asked direction; any other column returns false, so the caller sorts.
    return column == frmAdjustmentLog::SortDateColumn &&
           ListSort::InOrderBy(
               Count(), [this](qint32 row) { return m_adjustments->LocalSecond(row); }, descending);
}

void AdjustmentLogRows::Sort(std::span<qint32> rows, int column, bool descending) const
{
    using Log = frmAdjustmentLog;
    switch (column) {
    case Log::TestColumn:
        // Rows are grouped by the test's index among the list's tests, and the shown test name is
        // also passed in.
        return ListSort::ByGroupText(
            rows, m_adjustments->Tests(), [this](qint32 row) { return m_adjustments->TestOf(row); },
            [this](qint32 row) { return Text(row, Log::TestColumn); }, descending);
    case Log::KitLotColumn:
        return ListSort::ByGroupText(
            rows, m_adjustments->KitLots(),
            [this](qint32 row) { return m_adjustments->KitLotOf(row); },
            [this](qint32 row) { return Text(row, Log::KitLotColumn); }, descending);
    case Log::ErrorColumn:
        return ListSort::ByGroupText(
            rows, ErrorsShown,
            [this](qint32 row) {
                // The error verdict is cast to 0, 1 or 2, within the ErrorsShown groups passed
                // above.
                return qint32(AdjustmentErrorOf(m_adjustments->Adjustment(row)));
            },
            [this](qint32 row) { return Text(row, Log::ErrorColumn); }, descending);
    case Log::SortDateColumn:
        // The date column sorts by local seconds, a number, not by the date text.
        return ListSort::ByNumber(
            rows, [this](qint32 row) { return m_adjustments->LocalSecond(row); }, descending);
    default:
        // Columns not handled here, such as the shown date and time, the slope and the intercept,
        // use the base class's sort.
        return ListRows::Sort(rows, column, descending);
    }
}
