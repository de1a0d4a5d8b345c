#pragma once

#include <QDateTime>
#include <random>

#include "components/InstrumentRun.h"

// The simulated instrument's measurements: plausible values drawn from a seeded generator, so
// that a run with the same seed and worklist gives the same values. Patients fall mostly
// inside the test's range, some above and some below; controls scatter around the level's mean
// with now and then a shift of about three SD, so the QC rules fire; adjustors read near their
// target CPS, now and then far enough off to fail; verifiers mostly inside their range. A rare
// test ends in an instrument fault.
class SimulatedValues
{
public:
    static constexpr quint32 DefaultSeed = 20261214;

    explicit SimulatedValues(quint32 nSeed = DefaultSeed) : m_random(nSeed) {}

    FinishedResult Measure(const PlannedSample &sample, const PlannedTest &test,
                           const QDateTime &resultTime);

private:
    double Uniform(double dLow, double dHigh);
    double Normal();
    bool Chance(double dProbability);
    double PatientValue(const PlannedTest &test);
    double ControlValue(const PlannedTest &test);
    double VerifierValue(const PlannedSample &sample);
    double AdjustorCPS(const PlannedTest &test);

    std::mt19937 m_random;
};
