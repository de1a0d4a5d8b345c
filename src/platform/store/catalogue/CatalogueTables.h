#pragma once

#include <QLatin1String>

// The reference catalogue: tests, their kit lots and adjustors, control lots with their levels,
// and the tests each control lot controls.

namespace TestsTable {
inline constexpr QLatin1String Name{"Tests"};
inline constexpr QLatin1String Id{"Tests_ID"};
inline constexpr QLatin1String TestName{"Tests_Name"};
// The decimals the test's values are shown with.
inline constexpr QLatin1String Decimals{"Tests_Decimals"};
// 1 quantitative; 3 a result shown without units.
inline constexpr QLatin1String AssayType{"Tests_AssayType"};
// The default unit, in which values are stored.
inline constexpr QLatin1String Units{"Tests_Units"};
// The unit values are shown in, and the factor from stored to shown (shown = stored x factor).
inline constexpr QLatin1String CurrentUnit{"Tests_CurrentUnit"};
inline constexpr QLatin1String UnitFactor{"Tests_UnitFactor"};
// "" when the test has no alternate unit.
inline constexpr QLatin1String AlternateUnit{"Tests_AlternateUnit"};
inline constexpr QLatin1String AlternateUnitFactor{"Tests_AlternateUnitFactor"};
// 0 none, 2 two repetitive tests.
inline constexpr QLatin1String RepetitiveTests{"Tests_RepetitiveTests"};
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
inline constexpr QLatin1String Name{"TestsControls"};
inline constexpr QLatin1String Id{"TstCtl_ID"};
inline constexpr QLatin1String ControlsId{"TstCtl_ControlsID"};
inline constexpr QLatin1String TestsId{"TstCtl_TestsID"};
} // namespace TestsControlsTable

// Up to seven reference ranges per test; range 1 is the main range. A limit of -1 is no limit;
// the operators are 0 none, 1 <, 2 <=, 3 >, 4 >=.
namespace TestRangesTable {
inline constexpr QLatin1String Name{"TestRanges"};
inline constexpr QLatin1String Id{"TR_ID"};
inline constexpr QLatin1String TestsId{"TR_TestsID"};
inline constexpr QLatin1String RangeNum{"TR_RangeNum"};
inline constexpr QLatin1String RangeName{"TR_RangeName"};
inline constexpr QLatin1String LowLimit{"TR_LowLimit"};
inline constexpr QLatin1String HighLimit{"TR_HighLimit"};
inline constexpr QLatin1String LowOperator{"TR_LowOperator"};
inline constexpr QLatin1String HighOperator{"TR_HighOperator"};
inline constexpr qint32 MainRange = 1;
} // namespace TestRangesTable

// A ratio: the result of test 1 divided by that of test 2, times 100. Only active ratios are
// computed for new samples.
namespace RatioDefConfigTable {
inline constexpr QLatin1String Name{"RatioDefConfig"};
inline constexpr QLatin1String Id{"RDC_ID"};
inline constexpr QLatin1String RatioName{"RDC_RatioName"};
inline constexpr QLatin1String Test1Id{"RDC_Test1ID"};
inline constexpr QLatin1String Test2Id{"RDC_Test2ID"};
inline constexpr QLatin1String Active{"RDC_Active"};
inline constexpr QLatin1String Visible{"RDC_Visible"};
inline constexpr QLatin1String Editable{"RDC_Editable"};
} // namespace RatioDefConfigTable

// The tests that may serve as test 1 (operand 1) or test 2 (operand 2) of a ratio definition.
namespace RatioTestsTable {
inline constexpr QLatin1String Name{"RatioTests"};
inline constexpr QLatin1String Id{"RT_ID"};
inline constexpr QLatin1String RatioDefConfigId{"RT_RatioDefConfigID"};
inline constexpr QLatin1String Operand{"RT_Operand"};
inline constexpr QLatin1String TestsId{"RT_TestsID"};
} // namespace RatioTestsTable

// The captions of the nine patient fields of the worklist entry screen, by position 1 to 9.
namespace ConfigEntryLabelTable {
inline constexpr QLatin1String Name{"ConfigEntryLabel"};
inline constexpr QLatin1String Position{"ConfigEntryLabel_Position"};
inline constexpr QLatin1String Label{"ConfigEntryLabel_Label"};
} // namespace ConfigEntryLabelTable
