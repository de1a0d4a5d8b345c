#pragma once

#include <QtGlobal>

// The four kinds of sample (patient, control, adjustor, verifier) under the two numberings the
// program gives them, side by side. Nothing converts a number of one into the other: a place
// that needs a kind's number in a third numbering (the search dialog's types, the report
// numbers) keeps a table of its own by kind.

// The worklist's numbering, which the store, the instrument line, the worklist file and the
// LIS orders share: 1 patient, 2 control, 3 adjustor, 4 verifier. These are the whole numbers
// those places store and send, and they are read and compared as such, so they stay numbers.
namespace WorklistKind {
inline constexpr qint32 Patient = 1;
inline constexpr qint32 Control = 2;
inline constexpr qint32 Adjustor = 3;
inline constexpr qint32 Verifier = 4;
} // namespace WorklistKind

// Results review's numbering, its row of panels: 0 every kind in turn, then 1 patient,
// 2 adjustor, 3 control, 4 verifier; every walk across the kinds follows this order. A panel's
// index is its kind, so the kinds convert to numbers.
namespace ReviewKind {
enum Number : qint32 {
    AllTypes = 0,
    PatientType = 1,
    AdjustorType = 2,
    ControlType = 3,
    VerifierType = 4,
};
inline constexpr Number FirstType = PatientType;
inline constexpr Number LastType = VerifierType;

// Whether lKind is one of the four kinds rather than All or a number outside them.
constexpr bool IsSingle(qint32 lKind)
{
    return lKind >= FirstType && lKind <= LastType;
}
} // namespace ReviewKind
