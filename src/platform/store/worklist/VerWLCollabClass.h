/*
 * Gives verifier worklist entries their typed properties over WorklistCollabBase. Getters read the
 * pending record or the current entry, and setters change a pending copy that Update writes. The
 * two range setters are defined out of line because they first refuse non-finite numbers.
 */
#pragma once

#include "platform/store/worklist/VerWLRecord.h"
#include "platform/store/worklist/WorklistCollabBase.h"

// The verifier entries of the worklist.
class VerWLCollabClass final : public WorklistCollabBase<VerWLCollab, VerWLRecord>
{
public:
    explicit VerWLCollabClass(std::shared_ptr<Database> database);

    bool Search(const VerWLSearchCriteria &criteria) override;

    qint16 ManDilFact() override { return manDilFact(); }
    void SetManDilFact(qint16 nManDilFact) override { setManDilFact(nManDilFact); }
    QString AccNum() override { return entry("AccNum").accNum; }
    void SetAccNum(const QString &sAccNum) override { edit("AccNum").accNum = sAccNum; }
    QString VerifierLotNum() override { return entry("VerifierLotNum").verifierLotNum; }
    void SetVerifierLotNum(const QString &sVerifierLotNum) override
    {
        edit("VerifierLotNum").verifierLotNum = sVerifierLotNum;
    }
    // The level is stored as qint32 but is set only from a quint8 here, and the import checks it
    // to 0..255, so the cast back keeps the value.
    quint8 VerifierLevel() override { return quint8(entry("VerifierLevel").verifierLevel); }
    void SetVerifierLevel(quint8 nVerifierLevel) override
    {
        edit("VerifierLevel").verifierLevel = nVerifierLevel;
    }
    double VerifierLowRange() override { return entry("VerifierLowRange").verifierLowRange; }
    void SetVerifierLowRange(double dVerifierLowRange) override;
    double VerifierHighRange() override { return entry("VerifierHighRange").verifierHighRange; }
    void SetVerifierHighRange(double dVerifierHighRange) override;
};
