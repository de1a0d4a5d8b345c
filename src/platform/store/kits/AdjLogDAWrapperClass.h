#pragma once

#include "components/AdjustmentLog.h"
#include "platform/store/RecycledBlocks.h"
#include "platform/store/ReviewRows.h"
#include "platform/store/kits/AdjLogRows.h"

#include <memory>

class Database;

// The adjustment log library on the store (documented on AdjLogDAWrapper). Each selection reads
// its rows at once; the rows are plain values, so stepping and sorting cost no query. The
// adjustments are kept small, and handed whole to the log's list without a copy.
class AdjLogDAWrapperClass final : public AdjLogDAWrapper
{
public:
    explicit AdjLogDAWrapperClass(std::shared_ptr<Database> database);

    void SelectAdjustments(const AdjLogFilter &filter, AdjLogOrder order) override;
    void SortAdjustments(AdjLogOrder order) override;
    void ClearAdjustments() override;
    void SelectTests(const QDateTime &dtFrom, const QDateTime &dtTo) override;
    void SelectReplicates(qint32 lAdjHistID) override;
    void SelectPreviousAdjustment(const QString &sTestName, const QString &sKitLot,
                                  qint32 lAdjHistID) override;

    bool Eof(qint16 nRecordset) override;
    bool Bof(qint16 nRecordset) override;
    bool MoveFirst(qint16 nRecordset) override;
    bool MoveNext(qint16 nRecordset) override;
    bool FindAdjustment(qint32 lAdjHistID) override;
    bool FindTest(const QString &sTestName) override;

    AdjLogConfSettings ConfSettings() override;
    AdjLogAdjustment Adjustment() override;
    std::shared_ptr<const AdjLogAdjustmentList> Adjustments() override;
    AdjLogTest Test() override;
    AdjLogReplicate Replicate() override;
    double PreviousSlope() override;
    AdjLogReference Reference(qint32 lAdjHistID) override;

private:
    // Runs `each` on the recordset's rows object.
    template <typename Action> auto onRecordset(qint16 nRecordset, Action action);

    std::shared_ptr<Database> m_database;
    ReviewRows<AdjLogConfSettings> m_settings{"AdjLogConfSettings"};
    // Recordset 60: the places of the block's adjustments, in the recordset's order.
    ReviewRows<qint32> m_adjustments{"AdjLogAdjustment"};
    std::shared_ptr<const AdjLogAdjustmentBlock> m_block =
        std::make_shared<AdjLogAdjustmentBlock>();
    RecycledBlocks<AdjLogAdjustmentBlock> m_blocks;
    ReviewRows<AdjLogTest> m_tests{"AdjLogTest"};
    ReviewRows<AdjLogReplicate> m_replicates{"AdjLogReplicate"};
    ReviewRows<double> m_previous{"AdjLogPrevAdjustment"};
};
