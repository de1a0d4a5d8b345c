#pragma once

#include <QList>
#include <QtGlobal>

// The status of an adjustment (AdjHist_CalibrationStatus): 10 complete, above 10 failed, with
// the reason; the adjustment log lists those from 10 up.
namespace AdjustmentStatus {
// Some adjustor levels of the kit have not been measured yet.
inline constexpr qint32 Waiting = 9;
inline constexpr qint32 Complete = 10;
inline constexpr qint32 SlopeOutOfLimits = 11;
inline constexpr qint32 InterceptOutOfLimit = 12;
inline constexpr qint32 CVAboveLimit = 13;
inline constexpr qint32 TooFewReplicates = 14;
inline constexpr qint32 KitExpired = 16;
// The levels give no line: equal target values, or a single level at 0.
inline constexpr qint32 NoCurve = 21;
} // namespace AdjustmentStatus

// The state of a kit lot's adjustment (KitLots_StatusMode), as the reagent status screen reads
// it. Expiry (13) and a due adjustment (15) follow from the kit's dates when it is read; the
// store keeps only what the last adjustment left.
namespace KitStatusMode {
inline constexpr qint32 NeverAdjusted = 0;
// Adjusted: results are valid until KitLots_AdjustmentDue.
inline constexpr qint32 Adjusted = 10;
inline constexpr qint32 Expired = 13;
// The last adjustment failed: the kit keeps its earlier curve but needs a new adjustment.
inline constexpr qint32 AdjustmentFailed = 14;
inline constexpr qint32 AdjustmentDue = 15;
} // namespace KitStatusMode

// A kit's curve, CPS = Slope × value + Intercept: what an adjustment fits and the instrument
// reads its results by.
struct AdjustmentLine
{
    double Slope = 1;
    double Intercept = 0;

    double CountsOf(double value) const { return Slope * value + Intercept; }
    // 0 for a flat line, which reads no value.
    double ValueOf(double cps) const { return Slope != 0 ? (cps - Intercept) / Slope : 0; }
};

// What an adjustment of a kit lot must meet (the kit lot's limits).
struct AdjustmentLimits
{
    double SlopeLow = 0;
    double SlopeHigh = 0;
    // The largest intercept, in CPS, either side of 0.
    double InterceptLimit = 0;
    // The largest CV of a level's replicates, in percent.
    double CVLimit = 0;
    qint32 MinReplicates = 1;
};

// The replicate CPS of one adjustor level and the value the level stands for.
struct AdjustorReadings
{
    double TargetValue = 0;
    QList<double> Replicates;
};

struct LevelSummary
{
    double MeanCPS = 0;
    // Percent; 0 for fewer than two replicates.
    double CV = 0;
    // The 1-based replicate left out of the mean, 0 none.
    qint32 OmittedReplicate = 0;
    qint32 Replicates = 0; // the number that went into the mean
};

struct AdjustmentOutcome
{
    qint32 Status = AdjustmentStatus::Complete;
    // The curve CPS = Slope × value + Intercept; 1 and 0 when the levels give none.
    double Slope = 1;
    double Intercept = 0;
    QList<LevelSummary> Levels; // in the order of the readings
    // The kit lot's status after this adjustment.
    qint32 KitStatusMode = KitStatusMode::Adjusted;
};

struct MeanAndCV
{
    double mean = 0;
    double cv = 0; // percent; 0 for fewer than two values
};

// The mean and CV of the counts, leaving out the one at index skip (-1: none).
MeanAndCV DescribeCounts(const QList<double> &values, qsizetype skip = -1);

// A level's mean and CV. With three replicates or more whose CV is above cvLimit, the one
// farthest from the mean is left out when the others then meet the limit.
LevelSummary SummariseLevel(const QList<double> &replicates, double cvLimit);

// The kit's curve from its adjustor levels (least squares through the level means; a single
// level keeps currentIntercept and scales the slope), judged against the limits. An adjustment
// made after the kit expired fails whatever its numbers.
AdjustmentOutcome ComputeAdjustment(const QList<AdjustorReadings> &levels,
                                    const AdjustmentLimits &limits, double currentIntercept,
                                    bool kitExpired);
