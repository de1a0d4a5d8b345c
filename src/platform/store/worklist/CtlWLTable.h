#pragma once

#include "platform/store/worklist/CtlWLRecord.h"
#include "platform/store/worklist/WorklistKindTable.h"

// The control fields of the control entries (table CtlWL).
namespace CtlWLTable {

inline constexpr QLatin1String Name{"CtlWL"};
inline constexpr QLatin1String WorklistId{"CtlWL_WorklistID"};
inline constexpr QLatin1String ControlsID{"CtlWL_ControlsID"};
inline constexpr QLatin1String ControlLevel{"CtlWL_ControlLevel"};

const WorklistKindTable<CtlWLRecord> &Table();

} // namespace CtlWLTable
