#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The status of a QC run (QCRun_Status), as the QC log shows it: texts 1421, 1422 and 1423.
namespace QCRunStatus {
inline constexpr qint32 Accepted = 1;
inline constexpr qint32 Rejected = 2;
// Accepted, but a value lies beyond 2 SD (the 1-2s warning of the multi-rule schemes).
inline constexpr qint32 Warning = 3;
} // namespace QCRunStatus

// The automated-QC rule scheme of a test (QCRules_QCRule).
namespace QCScheme {
inline constexpr qint32 None = 0;
inline constexpr qint32 SingleRule = 1;
inline constexpr qint32 MultiRule = 2;
// The multi-rule with a mean rule that spans whole runs of NumControls results.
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

// One control result as the rules see it: the level it measured (a control lot and its level
// number) and its value against that level's targets.
struct QCPoint
{
    qint32 ControlsID = 0;
    qint32 LevelNum = 0;
    double Value = 0;
    QCTarget Target;
};

// The rule of a result judged by its level's limits alone: a level without an SD or without an
// SD multiplier. It has no short name, so it is kept as this code and shown in words
// (components/QCRuleText.h).
inline constexpr char LimitsOnlyRule[] = "limits";

struct QCJudgement
{
    qint32 Status = QCRunStatus::Accepted;
    // The rule that rejected the run or warned ("1-3s", "2-2s", "R-4s", "4-1s", "10-x", "1-2s",
    // LimitsOnlyRule), "" when none did.
    QString Rule;

    friend bool operator==(const QCJudgement &, const QCJudgement &) = default;
};

// The limit at mean + side x multiplier x SD (side 1 the high limit, -1 the low), worked out in
// decimal on the numbers as written: 4.6 + 3 x 0.28 is 5.44, where binary arithmetic gives
// 5.4399999999999995 and a control at 5.44 would lie above it. NaN for numbers that are not
// finite.
double ControlLimit(double mean, double sd, double multiplier, int side);

// How many results in a row the mean rule looks at: 10 for the multi-rule; for the multi-rule
// with N(x) the multiple of the controls per run that the run size calls for.
qint32 MeanRuleWindow(qint32 scheme, qint32 numControls);

// The most results before a run that any rule looks back at, over one level or over all.
inline constexpr qint32 EarlierResultsNeeded = 11;

// Judges one run of a test: every control result the instrument reported for that run (run, in
// the order they came), against the results of the accepted and warned runs before it
// (earlier, oldest first). earlier must hold at least the newest EarlierResultsNeeded results of
// every level of the run and the newest EarlierResultsNeeded of all levels together.
//
// The single rule rejects a result outside its level's limits. The multi-rule schemes check, in
// this order, each on its own (a run within 2 SD is not waved through: 4-1s and the mean rule
// catch a shift that no single value shows):
// - 1-3s: a result of the run beyond 3 SD;
// - 2-2s: two results of the run beyond 2 SD on one side, or a level beyond 2 SD on one side in
//   this run and the run before;
// - R-4s: one result of the run beyond +2 SD and another beyond -2 SD;
// - 4-1s: four results in a row beyond 1 SD on one side, of one level or of all levels together;
// - the mean rule (MeanRuleWindow): that many in a row on one side of the mean, the same way.
// A rule over results in a row fires only on a row that reaches into this run. None firing and
// a result beyond 2 SD gives the 1-2s warning. "Beyond k SD" is judged in decimal on the numbers
// as written, value against mean ± k × SD, so a result exactly k SD from the mean is not beyond
// it whatever the targets' decimals. A level without an SD has no z-scores: its limits are all
// that can judge it (LimitsOnlyRule), and it takes no part in the other rules.
QCJudgement JudgeRun(qint32 scheme, qint32 numControls, const QList<QCPoint> &earlier,
                     const QList<QCPoint> &run);
