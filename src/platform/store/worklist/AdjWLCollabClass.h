/*
 * Declares the adjustor worklist object over AdjWLRecord, adding to the base the adjustor
 * catalogue lists and the adjustor definition field.
 */
#pragma once

#include "platform/store/worklist/AdjWLCatalogue.h"
#include "platform/store/worklist/AdjWLRecord.h"
#include "platform/store/worklist/WorklistCollabBase.h"

// The adjustor entries of the worklist.
class AdjWLCollabClass final : public WorklistCollabBase<AdjWLCollab, AdjWLRecord>
{
public:
    explicit AdjWLCollabClass(std::shared_ptr<Database> database);

    // Only the cup number is given; the other search criteria are left empty and 0.
    bool Search(qint16 nSampleCupNum) override { return search({nSampleCupNum, {}, 0}); }

    QList<WorklistChoice> AdjustorTests() override;
    QList<WorklistChoice> KitLots(qint32 lTestKey) override;
    QStringList AdjustorLots(qint32 lKitLotKey) override;
    QList<AdjustorLevelChoice> AdjustorLevels(qint32 lKitLotKey) override;

    qint32 AdjustorsID() override { return entry("AdjustorsID").adjustorsID; }
    void SetAdjustorsID(qint32 lAdjustorsID) override
    {
        edit("AdjustorsID").adjustorsID = lAdjustorsID;
    }

private:
    AdjWLCatalogue m_catalogue;
};
