/*
 * Names the VerWL table, its WorklistID column and each verifier column, all spliced into SQL
 * text, and declares Table(), which ties them to VerWLRecord fields.
 */
#pragma once

#include "platform/store/worklist/VerWLRecord.h"
#include "platform/store/worklist/WorklistKindTable.h"

// The verifier fields of the verifier entries (table VerWL).
namespace VerWLTable {

inline constexpr QLatin1String Name{"VerWL"};
inline constexpr QLatin1String WorklistId{"VerWL_WorklistID"};
inline constexpr QLatin1String AccNum{"VerWL_AccNum"};
inline constexpr QLatin1String VerifierLotNum{"VerWL_VerifierLotNum"};
inline constexpr QLatin1String VerifierLevel{"VerWL_VerifierLevel"};
inline constexpr QLatin1String VerifierLowRange{"VerWL_VerifierLowRange"};
inline constexpr QLatin1String VerifierHighRange{"VerWL_VerifierHighRange"};

const WorklistKindTable<VerWLRecord> &Table();

} // namespace VerWLTable
