#pragma once

#include "platform/store/worklist/AdjWLRecord.h"
#include "platform/store/worklist/WorklistKindTable.h"

// The adjustor field of the adjustor entries (table AdjWL).
namespace AdjWLTable {

inline constexpr QLatin1String Name{"AdjWL"};
inline constexpr QLatin1String WorklistId{"AdjWL_WorklistID"};
inline constexpr QLatin1String AdjustorsID{"AdjWL_AdjustorsID"};

const WorklistKindTable<AdjWLRecord> &Table();

} // namespace AdjWLTable
