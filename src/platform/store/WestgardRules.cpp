#include "platform/store/WestgardRules.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr qint32 MultiRuleMeanWindow = 10;

// The mean rule that fits whole runs for each run size: 10-x for 2 controls a run, 9-x for 3,
// 8-x for 4 and 12-x for 6.
struct RunSizeWindow
{
    qint32 numControls;
    qint32 window;
};

const RunSizeWindow NxWindows[] = {{2, 10}, {3, 9}, {4, 8}, {6, 12}};

// True when every z-score lies beyond limit on the same side of the mean; an empty set (too
// few results for the rule) never does.
bool AllBeyond(std::span<const double> zScores, double limit)
{
    if (zScores.empty())
        return false;
    const auto above = [limit](double z) {
        return z > limit;
    };
    const auto below = [limit](double z) {
        return z < -limit;
    };
    return std::all_of(zScores.begin(), zScores.end(), above) ||
           std::all_of(zScores.begin(), zScores.end(), below);
}

QCJudgement Rejected(const QString &rule)
{
    return {QCRunStatus::Rejected, rule};
}

// The single rule rejects a value outside the level's limits, which the control entry sets at
// Mean ± SDMultiplier × SD: with the usual multiplier of 3 this is the 1-3s rule. A laboratory
// that wants a tighter rule says so through the multiplier; 1-2s as the fixed rule would reject
// about one good run in twenty per level, too many for a rule that runs unattended.
QCJudgement JudgeByLimits(const QCTarget &target, double value)
{
    if (value < target.LowLimit || value > target.HighLimit)
        return Rejected(QStringLiteral("1-%1s").arg(target.SDMultiplier));
    return {};
}

} // namespace

qint32 MeanRuleWindow(qint32 scheme, qint32 numControls)
{
    if (scheme == QCScheme::MultiRuleNx) {
        for (const RunSizeWindow &size : NxWindows) {
            if (size.numControls == numControls)
                return size.window;
        }
    }
    return MultiRuleMeanWindow;
}

QCJudgement JudgeControlValue(qint32 scheme, qint32 numControls, const QCTarget &target,
                              const QList<double> &history, double value)
{
    if (scheme == QCScheme::None)
        return {};
    // A level without an SD has no z-scores: its limits are all that can judge it.
    if (scheme == QCScheme::SingleRule || target.SD <= 0)
        return JudgeByLimits(target, value);

    QList<double> zScores;
    const qsizetype first = std::max<qsizetype>(0, history.size() - (LongestRuleWindow - 1));
    for (qsizetype index = first; index < history.size(); ++index)
        zScores.append((history.at(index) - target.Mean) / target.SD);
    const double z = (value - target.Mean) / target.SD;
    zScores.append(z);

    // The newest count z-scores, the new value last; empty when there are fewer.
    const std::span<const double> all(zScores.constData(), zScores.size());
    const auto newest = [&all](qsizetype count) {
        return count <= qsizetype(all.size()) ? all.last(count) : std::span<const double>();
    };

    if (std::abs(z) > 3)
        return Rejected(QStringLiteral("1-3s"));
    if (AllBeyond(newest(2), 2))
        return Rejected(QStringLiteral("2-2s"));
    // The range of one run: the new value and another of its run (the newest NumControls
    // results) beyond 2 SD on opposite sides.
    if (std::abs(z) > 2) {
        const qsizetype runSize = std::min<qsizetype>(std::max(numControls, 2), all.size());
        const std::span<const double> run = all.last(runSize).first(runSize - 1);
        const auto opposite = [z](double other) {
            return other * z < 0 && std::abs(other) > 2;
        };
        if (std::any_of(run.begin(), run.end(), opposite))
            return Rejected(QStringLiteral("R-4s"));
    }
    if (AllBeyond(newest(4), 1))
        return Rejected(QStringLiteral("4-1s"));
    const qint32 window = MeanRuleWindow(scheme, numControls);
    if (AllBeyond(newest(window), 0))
        return Rejected(QStringLiteral("%1-x").arg(window));
    if (std::abs(z) > 2)
        return {QCRunStatus::Warning, QStringLiteral("1-2s")};
    return {};
}
