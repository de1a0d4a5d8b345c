/*
 * Computes a kit's adjustment curve and its status from the replicate counts of each adjustor
 * level. ComputeAdjustment reduces each level to a LevelSummary through SummariseLevel, which may
 * leave out one outlying replicate. FitLine fits a line through the level means. Judge then takes
 * the first check that fails, in a fixed order. The outcome keeps its default slope 1 and
 * intercept 0 when no line can be fitted. The kit status follows only from whether the status is
 * Complete.
 */
#include "rules/AdjustmentCurve.h"

#include <cmath>
#include <optional>

// The CV is the sample standard deviation (divisor n − 1) over the absolute mean, times 100.
// Example: 90, 100 and 110 give mean 100 and squares 200; 200 / 2 = 100, whose root is 10, so the
// CV is 10.
MeanAndCV DescribeCounts(const QList<double> &values, qsizetype skip)
{
    double sum = 0;
    qsizetype count = 0;
    for (qsizetype index = 0; index < values.size(); ++index) {
        if (index != skip) {
            sum += values.at(index);
            ++count;
        }
    }
    // An empty list, or one whose only value is skipped, gives mean 0 and CV 0.
    if (count == 0)
        return {};
    const double mean = sum / double(count);
    // With one value, or a zero mean, the CV is 0; this avoids dividing by a zero count or mean.
    if (count < 2 || mean == 0)
        return {mean, 0};
    double squares = 0;
    for (qsizetype index = 0; index < values.size(); ++index) {
        if (index != skip)
            squares += (values.at(index) - mean) * (values.at(index) - mean);
    }
    return {mean, std::sqrt(squares / double(count - 1)) / std::abs(mean) * 100};
}

namespace {

// Least squares through the level means; one level keeps the intercept it is given.
std::optional<AdjustmentLine> FitLine(const QList<AdjustorReadings> &levels,
                                      const QList<LevelSummary> &summaries, double currentIntercept)
{
    // The single-level case runs before the empty check. Example: mean 1200 CPS, current intercept
    // 200 and target 50 give slope (1200 − 200) / 50 = 20.
    if (levels.size() == 1) {
        const double value = levels.constFirst().TargetValue;
        if (value == 0)
            return std::nullopt;
        return AdjustmentLine{(summaries.constFirst().MeanCPS - currentIntercept) / value,
                              currentIntercept};
    }
    if (levels.isEmpty())
        return std::nullopt;
    // summaries is indexed in step with levels; ComputeAdjustment builds one summary per level, in
    // the same order.
    double meanValue = 0;
    double meanCPS = 0;
    for (qsizetype index = 0; index < levels.size(); ++index) {
        meanValue += levels.at(index).TargetValue;
        meanCPS += summaries.at(index).MeanCPS;
    }
    meanValue /= double(levels.size());
    meanCPS /= double(levels.size());
    double sxx = 0;
    double sxy = 0;
    for (qsizetype index = 0; index < levels.size(); ++index) {
        const double dx = levels.at(index).TargetValue - meanValue;
        sxx += dx * dx;
        sxy += dx * (summaries.at(index).MeanCPS - meanCPS);
    }
    // All targets are equal, so no slope can be found.
    if (sxx == 0)
        return std::nullopt;
    // Example: targets 10 and 30 with means 300 and 700 give means 20 and 500, sxx 200 and sxy
    // 4000. The slope is 20 and the intercept 500 − 20 × 20 = 100.
    const double slope = sxy / sxx;
    return AdjustmentLine{slope, meanCPS - slope * meanValue};
}

qint32 Judge(const QList<AdjustorReadings> &levels, const QList<LevelSummary> &summaries,
             const std::optional<AdjustmentLine> &line, const AdjustmentLimits &limits,
             bool kitExpired)
{
    // Expiry is checked before any number, so an expired kit fails whatever its data.
    if (kitExpired)
        return AdjustmentStatus::KitExpired;
    // The replicate count is taken from the raw readings, not from the summary, so leaving out an
    // outlier never makes a level too small.
    for (const AdjustorReadings &level : levels) {
        if (level.Replicates.size() < limits.MinReplicates)
            return AdjustmentStatus::TooFewReplicates;
    }
    for (const LevelSummary &summary : summaries) {
        if (summary.CV > limits.CVLimit)
            return AdjustmentStatus::CVAboveLimit;
    }
    if (!line)
        return AdjustmentStatus::NoCurve;
    if (line->Slope < limits.SlopeLow || line->Slope > limits.SlopeHigh)
        return AdjustmentStatus::SlopeOutOfLimits;
    // The intercept is limited on either side of zero: with limit 500, both −600 and 600 fail.
    if (std::abs(line->Intercept) > limits.InterceptLimit)
        return AdjustmentStatus::InterceptOutOfLimit;
    return AdjustmentStatus::Complete;
}

} // namespace

LevelSummary SummariseLevel(const QList<double> &replicates, double cvLimit)
{
    const MeanAndCV all = DescribeCounts(replicates, -1);
    const LevelSummary whole{all.mean, all.cv, 0, qint32(replicates.size())};
    // Fewer than three replicates, or a CV already within the limit, keep every replicate.
    if (replicates.size() < 3 || all.cv <= cvLimit)
        return whole;
    // The strict > keeps the earlier replicate when two lie equally far from the mean.
    qsizetype farthest = 0;
    for (qsizetype index = 1; index < replicates.size(); ++index) {
        if (std::abs(replicates.at(index) - all.mean) >
            std::abs(replicates.at(farthest) - all.mean))
            farthest = index;
    }
    const MeanAndCV rest = DescribeCounts(replicates, farthest);
    // The replicate is left out only if the remaining ones then meet the limit; otherwise the
    // whole set stands with its high CV.
    if (rest.cv > cvLimit)
        return whole;
    // The omitted index is stored 1-based, so 0 can mean that none was left out.
    return {rest.mean, rest.cv, qint32(farthest + 1), qint32(replicates.size() - 1)};
}

AdjustmentOutcome ComputeAdjustment(const QList<AdjustorReadings> &levels,
                                    const AdjustmentLimits &limits, double currentIntercept,
                                    bool kitExpired)
{
    AdjustmentOutcome outcome;
    for (const AdjustorReadings &level : levels)
        outcome.Levels.append(SummariseLevel(level.Replicates, limits.CVLimit));
    const std::optional<AdjustmentLine> line = FitLine(levels, outcome.Levels, currentIntercept);
    if (line) {
        outcome.Slope = line->Slope;
        outcome.Intercept = line->Intercept;
    }
    outcome.Status = Judge(levels, outcome.Levels, line, limits, kitExpired);
    outcome.KitStatusMode = outcome.Status == AdjustmentStatus::Complete
                                ? KitStatusMode::Adjusted
                                : KitStatusMode::AdjustmentFailed;
    return outcome;
}
