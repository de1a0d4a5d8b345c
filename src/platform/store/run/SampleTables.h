#pragma once

#include <QLatin1String>
#include <QtGlobal>

// The stored samples: a common row in Samples and one row of the sample's kind, keyed by the
// same Samples_ID; their results; the ratio results computed from pairs of them. Times are UTC,
// ISO 8601 with milliseconds. Statuses are the RunStatus codes (components/InstrumentRun.h).

namespace SamplesTable {
inline constexpr QLatin1String Name{"Samples"};
// The sample's PrimaryKey.
inline constexpr QLatin1String Id{"Samples_ID"};
// The instrument's number of the sample.
inline constexpr QLatin1String SampleID{"Samples_SampleID"};
inline constexpr QLatin1String Kind{"Samples_Kind"};
// The worklist entry it was run for; the entry itself is gone once all its tests ended.
inline constexpr QLatin1String WorklistId{"Samples_WorklistID"};
inline constexpr QLatin1String Status{"Samples_Status"};
inline constexpr QLatin1String CupNum{"Samples_CupNum"};
inline constexpr QLatin1String TimeRead{"Samples_TimeRead"};
} // namespace SamplesTable

namespace PatientSamplesTable {
inline constexpr QLatin1String Name{"PatientSamples"};
inline constexpr QLatin1String SamplesId{"PS_SamplesID"};
inline constexpr QLatin1String AccNum{"PS_AccNum"};
inline constexpr QLatin1String LastName{"PS_LastName"};
inline constexpr QLatin1String FirstName{"PS_FirstName"};
inline constexpr QLatin1String Identifier{"PS_Identifier"};
inline constexpr QLatin1String Sex{"PS_Sex"};
inline constexpr QLatin1String Birthdate{"PS_Birthdate"};
inline constexpr QLatin1String PhysicianName{"PS_PhysicianName"};
inline constexpr QLatin1String Comments{"PS_Comments"};
} // namespace PatientSamplesTable

namespace ControlSamplesTable {
inline constexpr QLatin1String Name{"ControlSamples"};
inline constexpr QLatin1String SamplesId{"CLS_SamplesID"};
inline constexpr QLatin1String ControlsId{"CLS_ControlsID"};
inline constexpr QLatin1String ControlName{"CLS_ControlName"};
inline constexpr QLatin1String ControlLot{"CLS_ControlLot"};
inline constexpr QLatin1String ControlSource{"CLS_ControlSource"};
inline constexpr QLatin1String ControlLevel{"CLS_ControlLevel"};
inline constexpr QLatin1String Expiration{"CLS_Expiration"};
} // namespace ControlSamplesTable

namespace AdjustorSamplesTable {
inline constexpr QLatin1String Name{"AdjustorSamples"};
inline constexpr QLatin1String SamplesId{"AS_SamplesID"};
inline constexpr QLatin1String AdjustorsId{"AS_AdjustorsID"};
inline constexpr QLatin1String TestName{"AS_TestName"};
inline constexpr QLatin1String KitLot{"AS_KitLot"};
inline constexpr QLatin1String AdjustorLot{"AS_AdjustorLot"};
inline constexpr QLatin1String AdjustorLevel{"AS_AdjustorLevel"};
inline constexpr QLatin1String AdjustorCPS{"AS_AdjustorCPS"};
inline constexpr QLatin1String AltAdjustorCPS{"AS_AltAdjustorCPS"};
// Mean and coefficient of variation (percent) of the replicates' counts.
inline constexpr QLatin1String MeanCPS{"AS_MeanCPS"};
inline constexpr QLatin1String CV{"AS_CV"};
// The adjustment the sample's level went into (AdjustmentHistories); 0 none yet.
inline constexpr QLatin1String AdjustmentHistoriesId{"AS_AdjustmentHistoriesID"};
} // namespace AdjustorSamplesTable

namespace VerifierSamplesTable {
inline constexpr QLatin1String Name{"VerifierSamples"};
inline constexpr QLatin1String SamplesId{"VS_SamplesID"};
inline constexpr QLatin1String AccNum{"VS_AccNum"};
inline constexpr QLatin1String VerifierLotNum{"VS_VerifierLotNum"};
inline constexpr QLatin1String VerifierLevel{"VS_VerifierLevel"};
inline constexpr QLatin1String VerifierLowRange{"VS_VerifierLowRange"};
inline constexpr QLatin1String VerifierHighRange{"VS_VerifierHighRange"};
} // namespace VerifierSamplesTable

namespace ResultsTable {
inline constexpr QLatin1String Name{"Results"};
inline constexpr QLatin1String Id{"Res_ID"};
inline constexpr QLatin1String SamplesId{"Res_SamplesID"};
// The sample's kind, 1 to 4.
inline constexpr QLatin1String Type{"Res_Type"};
inline constexpr QLatin1String TestsId{"Res_TestsID"};
inline constexpr QLatin1String KitLotsId{"Res_KitLotsID"};
inline constexpr QLatin1String KitLot{"Res_KitLot"};
inline constexpr QLatin1String Status{"Res_Status"};
// NULL for a result that ended without a value.
inline constexpr QLatin1String Value{"Res_Value"};
inline constexpr QLatin1String CPS{"Res_CPS"};
inline constexpr QLatin1String Dilution{"Res_Dilution"};
inline constexpr QLatin1String ResultTime{"Res_ResultTime"};
// When the result was stored.
inline constexpr QLatin1String TimeCreated{"Res_TimeCreated"};
inline constexpr QLatin1String Decimals{"Res_Decimals"};
inline constexpr QLatin1String RangeFactor{"Res_RangeFactor"};
inline constexpr QLatin1String ExtraText{"Res_ExtraText"};
// A patient result: the test whose TestRanges flag it; 0 none.
inline constexpr QLatin1String PatRangesKey{"Res_PatRangesKey"};
// A control result: the key of the level's limits for the test; 0 none.
inline constexpr QLatin1String CtlRangesKey{"Res_CtlRangesKey"};
inline constexpr QLatin1String ClearedFromLIS{"Res_ClearedFromLIS"};
inline constexpr QLatin1String Tagged{"Res_Tagged"};
inline constexpr QLatin1String SentStatus{"Res_SentStatus"};
// The place in the queue to the LIS host; 0 not queued.
inline constexpr QLatin1String LISQueued{"Res_LISQueued"};
// 1: the LIS settings sent the result automatically when it was stored, and it has not been
// handed to the link yet (the LIS folder's trigger marks it in the statement that stores it).
inline constexpr QLatin1String LISAutoSendDue{"Res_LISAutoSendDue"};
} // namespace ResultsTable

namespace RatioResultsTable {
inline constexpr QLatin1String Name{"RatioResults"};
inline constexpr QLatin1String Id{"RR_ID"};
// The sample's Samples_ID.
inline constexpr QLatin1String SampleId{"RR_SampleID"};
inline constexpr QLatin1String RatioDefConfigId{"RR_RatioDefConfigID"};
inline constexpr QLatin1String NumeratorResultId{"RR_NumeratorResultID"};
inline constexpr QLatin1String DenominatorResultId{"RR_DenominatorResultID"};
inline constexpr QLatin1String Status{"RR_Status"};
// NULL unless the ratio was computed.
inline constexpr QLatin1String Value{"RR_Value"};
} // namespace RatioResultsTable

// The states of a ratio result.
namespace RatioStatus {
// A member result ended without a value.
inline constexpr qint32 MemberWithoutValue = 10;
// The denominator's value is 0.
inline constexpr qint32 ZeroDenominator = 15;
// The members are shown in different units: a ratio of them means nothing.
inline constexpr qint32 UnitsDiffer = 16;
// Computed: numerator / denominator * 100.
inline constexpr qint32 Computed = 20;
} // namespace RatioStatus
