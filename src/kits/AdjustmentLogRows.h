#pragma once

#include "components/AdjustmentLog.h"
#include "platform/controls/ListRows.h"

#include <memory>

class Formatter;

// The adjustment log's adjustments as its list shows them: test, kit lot, date and time in the
// chosen formats, the error, slope and intercept, and (hidden) the time as text that sorts as
// the time does; keyed "A" and the adjustment's number, each row with the small icon "Dummy"
// that gives it its height. A row's texts are written when it is drawn or read; sorts go by
// the adjustments' tests, kit lots, verdicts and times, not by their texts.
class AdjustmentLogRows final : public ListRows
{
public:
    AdjustmentLogRows(std::shared_ptr<const AdjLogAdjustmentList> adjustments,
                      const Formatter &formatter, const AdjLogConfSettings &settings);

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;
    QString Key(qint32 row) const override;
    QString SmallIcon(qint32 row) const override;
    bool InOrder(int column, bool descending) const override;
    void Sort(std::span<qint32> rows, int column, bool descending) const override;

private:
    std::shared_ptr<const AdjLogAdjustmentList> m_adjustments;
    const Formatter &m_formatter;
    AdjLogConfSettings m_settings;
};
