/*
 * Declares the adjustor sample record and its record object. Each getter reads the current sample
 * through SampleCollabBase::sample, so the row is fetched once for each current key and reused
 * until the key changes.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/review/SampleCollabBase.h"

// The base fills the common columns and Read fills the rest. The fields from meanCPS to omittedCPS
// may come from an adjustment level, or be zero when the sample has none.
struct AdjSampleRecord : SampleRecord
{
    QString testName;
    qint32 kitLot = 0;
    qint32 adjustorLot = 0;
    qint32 adjustorLevel = 0;
    double adjustorCPS = 0;
    double altAdjustorCPS = 0;
    double meanCPS = 0;
    double cv = 0;
    qint32 omittedReplicate = 0;
    double omittedCPS = 0;
};

// The stored adjustor samples.
class AdjSampleCollabClass final : public SampleCollabBase<AdjSampleCollab, AdjSampleRecord>
{
public:
    explicit AdjSampleCollabClass(std::shared_ptr<Database> database);

    bool Search(const AdjSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                const QDateTime &dtTo) override;

    // The string names the property in the NoCurrentRow error that the base raises when no row is
    // current.
    QString TestName() override { return sample("TestName").testName; }
    qint32 KitLot() override { return sample("KitLot").kitLot; }
    // The stored lot is narrowed to qint16 here.
    qint16 AdjustorLot() override { return qint16(sample("AdjustorLot").adjustorLot); }
    qint32 AdjustorLevel() override { return sample("AdjustorLevel").adjustorLevel; }
    double AdjustorCPS() override { return sample("AdjustorCPS").adjustorCPS; }
    double AltAdjustorCPS() override { return sample("AltAdjustorCPS").altAdjustorCPS; }
    double MeanCPS() override { return sample("MeanCPS").meanCPS; }
    double CV() override { return sample("CV").cv; }
    qint32 OmittedReplicate() override { return sample("OmittedReplicate").omittedReplicate; }
    double OmittedCPS() override { return sample("OmittedCPS").omittedCPS; }
};
