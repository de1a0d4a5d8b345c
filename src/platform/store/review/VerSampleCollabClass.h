/*
 * A verifier record adds the accession, lot number, level and range bounds to SampleRecord. The
 * class searches through SampleCollabBase. Each getter returns one field of the record that
 * sample() gives for the getter's name.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/review/SampleCollabBase.h"

struct VerSampleRecord : SampleRecord
{
    QString accNum;
    QString verifierLotNum;
    qint32 verifierLevel = 0;
    double verifierLowRange = 0;
    double verifierHighRange = 0;
};

// The stored verifier samples.
class VerSampleCollabClass final : public SampleCollabBase<VerSampleCollab, VerSampleRecord>
{
public:
    explicit VerSampleCollabClass(std::shared_ptr<Database> database);

    bool Search(const VerSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                const QDateTime &dtTo) override;

    QString AccNum() override { return sample("AccNum").accNum; }
    QString VerifierLotNum() override { return sample("VerifierLotNum").verifierLotNum; }
    // The level is stored as a qint32. The cast to quint8 keeps its value only within 0 to 255.
    quint8 VerifierLevel() override { return quint8(sample("VerifierLevel").verifierLevel); }
    double VerifierLowRange() override { return sample("VerifierLowRange").verifierLowRange; }
    double VerifierHighRange() override { return sample("VerifierHighRange").verifierHighRange; }
};
