/*
 * Names the PatWL table, its WorklistID column and each patient column, all of them spliced into
 * SQL text, and declares Table(), which ties those names to PatWLRecord fields and says which ones
 * a Search matches.
 */
#pragma once

#include "platform/store/worklist/PatWLRecord.h"
#include "platform/store/worklist/WorklistKindTable.h"

// The patient fields of the patient entries (table PatWL).
namespace PatWLTable {

inline constexpr QLatin1String Name{"PatWL"};
inline constexpr QLatin1String WorklistId{"PatWL_WorklistID"};
inline constexpr QLatin1String AccNum{"PatWL_AccNum"};
inline constexpr QLatin1String LastName{"PatWL_LastName"};
inline constexpr QLatin1String FirstName{"PatWL_FirstName"};
inline constexpr QLatin1String Identifier{"PatWL_Identifier"};
inline constexpr QLatin1String Sex{"PatWL_Sex"};
inline constexpr QLatin1String Birthdate{"PatWL_Birthdate"};
inline constexpr QLatin1String PhysicianName{"PatWL_PhysicianName"};
inline constexpr QLatin1String Comments{"PatWL_Comments"};
inline constexpr QLatin1String LinkToSampleID{"PatWL_LinkToSampleID"};

const WorklistKindTable<PatWLRecord> &Table();

} // namespace PatWLTable
