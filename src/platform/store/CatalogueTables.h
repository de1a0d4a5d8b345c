/*
 * Names of the catalogue tables and their columns, spliced into SQL text with QString::arg; being
 * inline constexpr, each name has one definition shared by every file that includes this header.
 */
#pragma once

#include <QLatin1String>

// The reference catalogue: tests, their kit lots and adjustors, control lots with their levels,
// and the tests each control lot controls.

namespace TestsTable {
inline constexpr QLatin1String Name{"Tests"};
// The control run lookup joins the test-control pairs and the QC rules to this key, and stores it
// as the test of each QC run.
inline constexpr QLatin1String Id{"Tests_ID"};
// A finished control result's test name is matched against this column to find the test's QC rule.
inline constexpr QLatin1String TestName{"Tests_Name"};
} // namespace TestsTable

namespace KitLotsTable {
inline constexpr QLatin1String Name{"KitLots"};
inline constexpr QLatin1String Id{"KitLots_ID"};
inline constexpr QLatin1String TestsId{"KitLots_TestsID"};
inline constexpr QLatin1String LotNumber{"KitLots_LotNumber"};
} // namespace KitLotsTable

namespace AdjustorsTable {
inline constexpr QLatin1String Name{"Adjustors"};
inline constexpr QLatin1String Id{"Adjustors_ID"};
inline constexpr QLatin1String KitLotsId{"Adjustors_KitLotsID"};
inline constexpr QLatin1String Lot{"Adjustors_Lot"};
inline constexpr QLatin1String Level{"Adjustors_Level"};
} // namespace AdjustorsTable

namespace ControlsTable {
inline constexpr QLatin1String Name{"Controls"};
inline constexpr QLatin1String Id{"Controls_ID"};
inline constexpr QLatin1String ControlName{"Controls_Name"};
inline constexpr QLatin1String Lot{"Controls_Lot"};
inline constexpr QLatin1String Active{"Controls_Active"};
} // namespace ControlsTable

namespace ControlLevelsTable {
inline constexpr QLatin1String Name{"ControlLevels"};
inline constexpr QLatin1String Id{"ControlLevels_ID"};
inline constexpr QLatin1String ControlsId{"ControlLevels_ControlsID"};
inline constexpr QLatin1String Level{"ControlLevels_Level"};
} // namespace ControlLevelsTable

namespace TestsControlsTable {
// Each row pairs a test with a control; QC levels point at TstCtl_ID, so a level's target belongs
// to one test of one control.
inline constexpr QLatin1String Name{"TestsControls"};
inline constexpr QLatin1String Id{"TstCtl_ID"};
inline constexpr QLatin1String ControlsId{"TstCtl_ControlsID"};
inline constexpr QLatin1String TestsId{"TstCtl_TestsID"};
} // namespace TestsControlsTable
