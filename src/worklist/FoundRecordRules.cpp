/*
 * Supplies the found-records list's header layout for each kind, and reads and compares the search
 * criteria typed into the search dialog.
 */
#include "worklist/FoundRecordRules.h"

#include "components/WorklistData.h"
#include "worklist/EntryFieldRules.h"

#include <algorithm>

namespace {

// Fills the fourth header of the control and adjustor layouts, which use only three labels.
constexpr FoundHeader Unused{0, 0};

// Patient: column 3 is made 65 twips narrower than its label.
const FoundLayout PatientLayout{{{{473, 1200}, {30, 2570}, {297, 3500}, {235, 3080}}}, 3, 65};
const FoundLayout ControlLayout{{{{473, 3450}, {135, 3450}, {1150, 3450}, Unused}}, 2, 100};
const FoundLayout AdjustorLayout{{{{473, 3450}, {538, 3450}, {63, 3450}, Unused}}, 2, 100};
const FoundLayout VerifierLayout{{{{473, 1200}, {30, 3290}, {1151, 2930}, {600, 2930}}}, 3, 60};

} // namespace

const FoundLayout &FoundLayoutOf(qint32 lKind)
{
    switch (lKind) {
    case WorklistKind::Control:
        return ControlLayout;
    case WorklistKind::Adjustor:
        return AdjustorLayout;
    case WorklistKind::Verifier:
        return VerifierLayout;
    default:
        // Covers the patient kind and any unknown number.
        return PatientLayout;
    }
}

qint16 CriterionNumber(const QString &sText)
{
    const qint32 nValue = EntryNumber(sText);
    // Clamped before narrowing, so 40000 becomes 32767 instead of wrapping to a negative value.
    return static_cast<qint16>(std::clamp<qint32>(nValue, -32768, 32767));
}

bool CriterionMatches(const QString &sCriterion, const QString &sValue)
{
    // Both sides are upper-cased, so "abc" matches "ABC"; "ab" does not match "abc".
    return sCriterion.isEmpty() || sCriterion.toUpper() == sValue.toUpper();
}
