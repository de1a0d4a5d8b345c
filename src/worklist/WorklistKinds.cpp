/*
 * Looks up the fixed per-kind screen data for a kind number by a linear search over four rows.
 */
#include "worklist/WorklistKinds.h"

#include <array>

namespace {

// Rows are matched by lKind, not by position, so their order here does not affect the lookup.
constexpr std::array<WorklistKindInfo, 4> Kinds = {{
    {WorklistKind::Patient, "Patient", SearchFieldTable::WorklistPatients, 0, 14, 382},
    {WorklistKind::Control, "Control", SearchFieldTable::WorklistControls, 2, 16, 99},
    {WorklistKind::Adjustor, "Adjustor", SearchFieldTable::WorklistAdjustors, 1, 15, 25},
    {WorklistKind::Verifier, "Verifier", SearchFieldTable::Verifiers, 3, 17, 595},
}};

} // namespace

const WorklistKindInfo *KindInfo(qint32 lKind)
{
    for (const WorklistKindInfo &info : Kinds)
        if (info.lKind == lKind)
            return &info;
    return nullptr;
}
