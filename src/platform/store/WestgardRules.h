#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The status of a QC run (QCRun_Status), as the QC log shows it: texts 1421, 1422 and 1423.
namespace QCRunStatus {
inline constexpr qint32 Accepted = 1;
inline constexpr qint32 Rejected = 2;
// Accepted, but the value lies beyond 2 SD (the 1-2s warning of the multi-rule schemes).
inline constexpr qint32 Warning = 3;
} // namespace QCRunStatus

// The automated-QC rule scheme of a test (QCRules_QCRule).
namespace QCScheme {
inline constexpr qint32 None = 0;
inline constexpr qint32 SingleRule = 1;
inline constexpr qint32 MultiRule = 2;
// The multi-rule with the mean rule spanning whole runs of NumControls results.
inline constexpr qint32 MultiRuleNx = 3;
} // namespace QCScheme

// A control level's targets for one test (QCLevels).
struct QCTarget
{
    double Mean = 0;
    double SD = 0;
    double LowLimit = 0;
    double HighLimit = 0;
    double SDMultiplier = 0;
};

struct QCJudgement
{
    qint32 Status = QCRunStatus::Accepted;
    // The rule that rejected the run or warned ("1-3s", "2-2s", "R-4s", "4-1s", "10-x", "1-2s"),
    // "" when none did.
    QString Rule;
};

// How many of the newest results the mean rule looks at: 10 for the multi-rule; for the
// multi-rule with N(x) the multiple of the controls per run that the run size calls for.
qint32 MeanRuleWindow(qint32 scheme, qint32 numControls);

// The most results of one level a judgement looks back at, the new one included.
inline constexpr qint32 LongestRuleWindow = 12;

// Judges a new control value of one level and test against the level's targets and the values
// of its earlier runs (history, oldest first; only the newest LongestRuleWindow - 1 count).
// The multi-rule schemes check 1-3s, 2-2s, R-4s (within the newest NumControls results), 4-1s
// and the mean rule in this order, each on its own: a value within 2 SD does not wave the run
// through, since 4-1s and the mean rule catch a shift that no single value shows. The first
// rule that fires is named; none firing and the value beyond 2 SD gives the 1-2s warning.
QCJudgement JudgeControlValue(qint32 scheme, qint32 numControls, const QCTarget &target,
                              const QList<double> &history, double value);
