#pragma once

#include "components/AdjustmentLog.h"
#include "platform/store/LocalTimes.h"

#include <QList>
#include <memory>
#include <vector>

// The adjustments of one reading of recordset 60, kept small: an adjustment is a few numbers,
// its kit lot and test are kept once for all the adjustments that share them.
class AdjLogAdjustmentBlock
{
public:
    struct Row
    {
        // Milliseconds since 1970 UTC.
        qint64 calibrated;
        double slope;
        double intercept;
        qint32 id;
        quint16 kit;
        quint8 status;
        quint8 calibrators;
    };
    struct Kit
    {
        qint32 lotNumber;
        // The expiry date at 00:00:00 local time; null when none is kept.
        QDateTime expiration;
        quint16 test;
    };

    // Read anew into the room of the adjustments read before.
    void clear();
    AdjLogAdjustment adjustment(qint32 index) const;
    qint64 localSecond(qint32 index) const;

    std::vector<Row> rows;
    QList<Kit> kits;
    QStringList tests;

private:
    mutable LocalTimes m_times;
};

// A reading of recordset 60 in one order: the rows of the block by their places in it.
class AdjLogAdjustmentView final : public AdjLogAdjustmentList
{
public:
    AdjLogAdjustmentView(std::shared_ptr<const AdjLogAdjustmentBlock> block, QList<qint32> order)
        : m_block(std::move(block)), m_order(std::move(order))
    {}

    qint32 Count() const override { return qint32(m_order.size()); }
    AdjLogAdjustment Adjustment(qint32 row) const override
    {
        return m_block->adjustment(m_order.at(row));
    }
    qint32 AdjHistID(qint32 row) const override { return at(row).id; }
    qint32 Tests() const override { return qint32(m_block->tests.size()); }
    qint32 TestOf(qint32 row) const override { return m_block->kits.at(at(row).kit).test; }
    qint32 KitLots() const override { return qint32(m_block->kits.size()); }
    qint32 KitLotOf(qint32 row) const override { return at(row).kit; }
    qint64 LocalSecond(qint32 row) const override { return m_block->localSecond(m_order.at(row)); }

private:
    const AdjLogAdjustmentBlock::Row &at(qint32 row) const
    {
        return m_block->rows[size_t(m_order.at(row))];
    }

    std::shared_ptr<const AdjLogAdjustmentBlock> m_block;
    QList<qint32> m_order;
};
