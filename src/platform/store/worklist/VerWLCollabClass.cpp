/*
 * Maps the verifier Search criteria onto the shared filter and refuses non-finite range limits
 * before they reach a pending edit.
 */
#include "platform/store/worklist/VerWLCollabClass.h"

#include "platform/store/worklist/VerWLTable.h"

#include <cmath>

namespace {

// Raises for NaN and both infinities; every finite double passes.
void RequireFinite(const QString &property, double value)
{
    if (!std::isfinite(value))
        WorklistError::RaiseRefusedValue(property, QString::number(value),
                                         QStringLiteral("a finite number"));
}

} // namespace

VerWLCollabClass::VerWLCollabClass(std::shared_ptr<Database> database)
    : WorklistCollabBase(database, VerWLTable::Table())
{}

bool VerWLCollabClass::Search(const VerWLSearchCriteria &criteria)
{
    // The texts follow the order of VerWLTable's criteria, AccNum then VerifierLotNum;
    // VerifierLevel is the code, and 0 matches any level.
    return search({criteria.SampleCupNum,
                   {criteria.AccNum, criteria.VerifierLotNum},
                   criteria.VerifierLevel});
}

void VerWLCollabClass::SetVerifierLowRange(double dVerifierLowRange)
{
    // Checked before edit, so a refused value neither starts an edit nor changes one that is under
    // way.
    RequireFinite(QStringLiteral("VerifierLowRange"), dVerifierLowRange);
    edit("VerifierLowRange").verifierLowRange = dVerifierLowRange;
}

void VerWLCollabClass::SetVerifierHighRange(double dVerifierHighRange)
{
    RequireFinite(QStringLiteral("VerifierHighRange"), dVerifierHighRange);
    edit("VerifierHighRange").verifierHighRange = dVerifierHighRange;
}
