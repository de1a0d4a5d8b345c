#pragma once

#include <QLatin1String>

// QC definitions, QC runs, the adjustment state of kit lots and the adjustment histories.
// Times are UTC text (ISO 8601 with milliseconds), dates ISO 8601; "" is no time.

// The levels of a test-control link (TestsControls) with their targets and limits.
namespace QCLevelsTable {
inline constexpr QLatin1String Name{"QCLevels"};
inline constexpr QLatin1String Id{"QCLevels_ID"};
inline constexpr QLatin1String TstCtlId{"QCLevels_TstCtlID"};
inline constexpr QLatin1String LevelNum{"QCLevels_LevelNum"};
inline constexpr QLatin1String Mean{"QCLevels_Mean"};
inline constexpr QLatin1String SD{"QCLevels_SD"};
inline constexpr QLatin1String LowLimit{"QCLevels_LowLimit"};
inline constexpr QLatin1String HighLimit{"QCLevels_HighLimit"};
inline constexpr QLatin1String SDMultiplier{"QCLevels_SDMultiplier"};
inline constexpr QLatin1String UseForQC{"QCLevels_UseForQC"};
} // namespace QCLevelsTable

// The automated-QC rule record of each test.
namespace QCRulesTable {
inline constexpr QLatin1String Name{"QCRules"};
inline constexpr QLatin1String TestsId{"QCRules_TestsID"};
inline constexpr QLatin1String AssayType{"QCRules_AssayType"};
inline constexpr QLatin1String QCRule{"QCRules_QCRule"};
inline constexpr QLatin1String NumControls{"QCRules_NumControls"};
inline constexpr QLatin1String QCState{"QCRules_QCState"};
} // namespace QCRulesTable

// One judged control result: what the QC log lists and report 14 prints.
namespace QCRunsTable {
inline constexpr QLatin1String Name{"QCRuns"};
inline constexpr QLatin1String Id{"QCRun_ID"};
inline constexpr QLatin1String TestsId{"QCRun_TestsID"};
inline constexpr QLatin1String TimeCompleted{"QCRun_TimeCompleted"};
inline constexpr QLatin1String Status{"QCRun_Status"}; // QCRunStatus
inline constexpr QLatin1String Rule{"QCRun_Rule"};     // the rule that fired, "" none
inline constexpr QLatin1String QCRule{"QCRun_QCRule"}; // the scheme it was judged by
inline constexpr QLatin1String ControlsId{"QCRun_ControlsID"};
inline constexpr QLatin1String LevelNum{"QCRun_LevelNum"};
inline constexpr QLatin1String KitLot{"QCRun_KitLot"};
inline constexpr QLatin1String SamplesId{"QCRun_SamplesID"};
inline constexpr QLatin1String ResultsId{"QCRun_ResultsID"};
inline constexpr QLatin1String Value{"QCRun_Value"};
inline constexpr QLatin1String Mean{"QCRun_Mean"};
inline constexpr QLatin1String SD{"QCRun_SD"};
inline constexpr QLatin1String LowLimit{"QCRun_LowLimit"};
inline constexpr QLatin1String HighLimit{"QCRun_HighLimit"};
inline constexpr QLatin1String SDMultiplier{"QCRun_SDMultiplier"};
// The instrument's number of the run, 0 when it reported none.
inline constexpr QLatin1String RunNumber{"QCRun_RunNumber"};
// The run the result belongs to: the QCRun_ID of the run's first result. Every result of a run
// carries the run's status and rule.
inline constexpr QLatin1String RunID{"QCRun_RunID"};
} // namespace QCRunsTable

// The columns the adjustments add to KitLots.
namespace KitLotStateColumns {
inline constexpr QLatin1String Expiration{"KitLots_Expiration"};
inline constexpr QLatin1String StatusMode{"KitLots_StatusMode"}; // KitStatusMode
inline constexpr QLatin1String LastAdjustment{"KitLots_LastAdjustment"};
inline constexpr QLatin1String AdjustmentDue{"KitLots_AdjustmentDue"};
inline constexpr QLatin1String AdjustmentDays{"KitLots_AdjustmentDays"};
inline constexpr QLatin1String Slope{"KitLots_Slope"};
inline constexpr QLatin1String Intercept{"KitLots_Intercept"};
inline constexpr QLatin1String SlopeLimitLow{"KitLots_SlopeLimitLow"};
inline constexpr QLatin1String SlopeLimitHigh{"KitLots_SlopeLimitHigh"};
inline constexpr QLatin1String InterceptLimit{"KitLots_InterceptLimit"};
inline constexpr QLatin1String CVLimit{"KitLots_CVLimit"};
inline constexpr QLatin1String MinReplicates{"KitLots_MinReplicates"};
} // namespace KitLotStateColumns

// The columns the adjustments add to Adjustors.
namespace AdjustorTargetColumns {
inline constexpr QLatin1String TargetValue{"Adjustors_TargetValue"};
inline constexpr QLatin1String TargetCPS{"Adjustors_TargetCPS"};
} // namespace AdjustorTargetColumns

namespace AdjustmentHistoriesTable {
inline constexpr QLatin1String Name{"AdjustmentHistories"};
inline constexpr QLatin1String Id{"AdjHist_ID"};
inline constexpr QLatin1String KitLotsId{"AdjHist_KitLotsID"};
inline constexpr QLatin1String CalibrationDate{"AdjHist_CalibrationDate"};
inline constexpr QLatin1String CalibrationStatus{"AdjHist_CalibrationStatus"};
inline constexpr QLatin1String Slope{"AdjHist_Slope"};
inline constexpr QLatin1String Intercept{"AdjHist_Intercept"};
inline constexpr QLatin1String NumOfCalibrators{"AdjHist_NumOfCalibrators"};
inline constexpr QLatin1String SlopeLimitLow{"AdjHist_SlopeLimitLow"};
inline constexpr QLatin1String SlopeLimitHigh{"AdjHist_SlopeLimitHigh"};
inline constexpr QLatin1String InterceptLimit{"AdjHist_InterceptLimit"};
inline constexpr QLatin1String CVLimit{"AdjHist_CVLimit"};
} // namespace AdjustmentHistoriesTable

// One adjustor sample of an adjustment: the level it measured and its summary. A level measured
// again before the adjustment completed has several; the newest went into the curve.
namespace AdjustmentLevelsTable {
inline constexpr QLatin1String Name{"AdjustmentLevels"};
inline constexpr QLatin1String Id{"AL_ID"};
inline constexpr QLatin1String AdjustmentHistoriesId{"AL_AdjustmentHistoriesID"};
inline constexpr QLatin1String AdjustorsId{"AL_AdjustorsID"};
inline constexpr QLatin1String SamplesId{"AL_SamplesID"};
inline constexpr QLatin1String ResultsId{"AL_ResultsID"};
inline constexpr QLatin1String TargetValue{"AL_TargetValue"};
inline constexpr QLatin1String TargetCPS{"AL_TargetCPS"};
inline constexpr QLatin1String MeanCPS{"AL_MeanCPS"};
inline constexpr QLatin1String CV{"AL_CV"};
inline constexpr QLatin1String OmittedReplicate{"AL_OmittedReplicate"};
} // namespace AdjustmentLevelsTable

namespace AdjustmentReplicatesTable {
inline constexpr QLatin1String Name{"AdjustmentReplicates"};
inline constexpr QLatin1String Id{"AdjRep_ID"};
inline constexpr QLatin1String AdjustmentLevelsId{"AdjRep_AdjustmentLevelsID"};
inline constexpr QLatin1String ReplicateNum{"AdjRep_ReplicateNum"};
inline constexpr QLatin1String CPS{"AdjRep_CPS"};
inline constexpr QLatin1String ReplicateTime{"AdjRep_ReplicateTime"};
} // namespace AdjustmentReplicatesTable
