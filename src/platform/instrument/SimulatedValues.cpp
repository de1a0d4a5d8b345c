/*
 * Measure turns a planned sample and test into one finished result, with every random draw taken
 * from m_random in a fixed order, so the sequence of draws decides every value. An adjustor draws
 * its CPS and reads its value off the test's adjustment line. Any other kind draws its value by
 * kind and derives its CPS from the same line. Replicates then scatter around that CPS, and the
 * result's CPS is their mean.
 */
#include "platform/instrument/SimulatedValues.h"

#include "components/WorklistData.h"
#include "rules/AdjustmentCurve.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FaultRate = 0.01;
constexpr double PatientLowRate = 0.15;
constexpr double PatientHighRate = 0.15;
constexpr double ControlShiftRate = 0.08;
constexpr double AdjustorFailRate = 0.1;
constexpr double VerifierOutsideRate = 0.15;
constexpr double ReplicateSpread = 0.01; // relative SD of one replicate's CPS

// Negative decimals count as 0; Rounded(12.34, 1) gives 12.3, and Rounded(12.34, -1) gives 12.
double Rounded(double dValue, int nDecimals)
{
    const double scale = std::pow(10.0, std::max(0, nDecimals));
    return std::round(dValue * scale) / scale;
}

} // namespace

FinishedResult SimulatedValues::Measure(const PlannedSample &sample, const PlannedTest &test,
                                        const QDateTime &resultTime)
{
    FinishedResult result;
    result.TestName = test.TestName;
    result.KitLot = test.KitLot;
    // A dilution below 1 is reported as 1.
    result.Dilution = std::max(1, sample.Dilution);
    result.ResultTime = resultTime;
    result.Decimals = test.Decimals;
    // The fault draw comes first and ends the result without a value, CPS or replicates; every
    // test uses this draw, so it shifts all later draws.
    if (Chance(FaultRate)) {
        result.Status = RunStatus::InstrumentFault;
        result.ExtraText = QStringLiteral("Sample probe blocked");
        return result;
    }

    const AdjustmentLine curve{test.Slope, test.Intercept};
    double cps = 0;
    if (sample.Kind == WorklistKind::Adjustor) {
        cps = AdjustorCPS(test);
        result.Value = curve.ValueOf(cps);
    } else {
        if (sample.Kind == WorklistKind::Control)
            result.Value = ControlValue(test);
        else if (sample.Kind == WorklistKind::Verifier)
            result.Value = VerifierValue(sample);
        else
            result.Value = PatientValue(test);
        // A negative draw, such as a control far below a small mean, becomes 0 and gives the CPS
        // of 0.
        result.Value = std::max(0.0, result.Value);
        cps = curve.CountsOf(result.Value);
    }
    // The CPS was computed from the unrounded value; only the reported value is rounded.
    result.Value = Rounded(result.Value, test.Decimals);

    // Each replicate scatters around cps with a relative SD of 1% and is rounded to 0.1. With cps
    // 1000 and normal draws 0.5 and -1, the replicates are 1005.0 and 990.0, and the CPS is 997.5.
    const int replicates = sample.Kind == WorklistKind::Adjustor ? 3 : 2;
    for (int i = 0; i < replicates; ++i)
        result.Replicates.append(Rounded(cps * (1 + ReplicateSpread * Normal()), 1));
    result.CPS = Rounded(DescribeCounts(result.Replicates).mean, 1);
    return result;
}

double SimulatedValues::Uniform(double dLow, double dHigh)
{
    // Reversed bounds are swapped, so VerifierValue with a range given high to low still draws
    // inside it.
    const auto [low, high] = std::minmax(dLow, dHigh);
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

double SimulatedValues::Normal()
{
    return std::normal_distribution<double>(0.0, 1.0)(m_random);
}

bool SimulatedValues::Chance(double dProbability)
{
    return Uniform(0.0, 1.0) < dProbability;
}

double SimulatedValues::PatientValue(const PlannedTest &test)
{
    const double draw = Uniform(0.0, 1.0);
    // About 15% of draws fall low and 15% high: with RangeLow 10, a low value lies between 3 and
    // 9.5.
    if (draw < PatientLowRate)
        return test.RangeLow * Uniform(0.3, 0.95);
    if (draw > 1.0 - PatientHighRate)
        return test.RangeHigh * Uniform(1.1, 2.5);
    return Uniform(test.RangeLow, test.RangeHigh);
}

double SimulatedValues::ControlValue(const PlannedTest &test)
{
    double deviations = Normal();
    // In 8% of controls a shift of 2.5 to 3.5 SD, in either direction, is added to the normal
    // scatter.
    if (Chance(ControlShiftRate))
        deviations += (Chance(0.5) ? 1 : -1) * Uniform(2.5, 3.5);
    return test.Mean + test.SD * deviations;
}

double SimulatedValues::VerifierValue(const PlannedSample &sample)
{
    const double width = sample.VerifierHigh - sample.VerifierLow;
    if (!Chance(VerifierOutsideRate))
        return Uniform(sample.VerifierLow, sample.VerifierHigh);
    // Outside values lie 10% to 40% of the width beyond an edge: a range of 50 to 70 gives 42 to
    // 48 or 72 to 78.
    const double beyond = width * Uniform(0.1, 0.4);
    return Chance(0.5) ? sample.VerifierLow - beyond : sample.VerifierHigh + beyond;
}

double SimulatedValues::AdjustorCPS(const PlannedTest &test)
{
    // The scatter is 2% of the target; in 10% of cases the CPS is then taken down to 80% or up to
    // 120%.
    double cps = test.TargetCPS * (1 + 0.02 * Normal());
    if (Chance(AdjustorFailRate))
        cps *= Chance(0.5) ? 0.8 : 1.2;
    return cps;
}
