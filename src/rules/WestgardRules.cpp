#include "rules/WestgardRules.h"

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

// The z-scores of results in a row, oldest first; those from runStart on belong to the run.
struct Series
{
    QList<double> z;
    qsizetype runStart = 0;

    std::span<const double> run() const
    {
        return std::span<const double>(z.constData(), z.size()).subspan(runStart);
    }
};

bool HasZScore(const QCPoint &point)
{
    return point.Target.SD > 0;
}

double ZScore(const QCPoint &point)
{
    return (point.Value - point.Target.Mean) / point.Target.SD;
}

bool SameLevel(const QCPoint &a, const QCPoint &b)
{
    return a.ControlsID == b.ControlsID && a.LevelNum == b.LevelNum;
}

// The results with a z-score, of one level (when level is given) or of all.
Series SeriesOf(const QList<QCPoint> &earlier, const QList<QCPoint> &run, const QCPoint *level)
{
    Series series;
    const auto add = [&series, level](const QList<QCPoint> &points) {
        for (const QCPoint &point : points) {
            if (HasZScore(point) && (!level || SameLevel(point, *level)))
                series.z.append(ZScore(point));
        }
    };
    add(earlier);
    series.runStart = series.z.size();
    add(run);
    return series;
}

// True when every z-score lies beyond limit on the same side of the mean.
bool AllBeyond(std::span<const double> zScores, double limit)
{
    const auto above = [limit](double z) {
        return z > limit;
    };
    const auto below = [limit](double z) {
        return z < -limit;
    };
    return std::all_of(zScores.begin(), zScores.end(), above) ||
           std::all_of(zScores.begin(), zScores.end(), below);
}

// True when window z-scores in a row lie beyond limit on one side, the row ending in the run: a
// row that ends before it was judged with the run it ends in.
bool RowFires(const Series &series, qsizetype window, double limit)
{
    const std::span<const double> all(series.z.constData(), series.z.size());
    for (qsizetype end = std::max(series.runStart, window - 1); end < series.z.size(); ++end) {
        if (AllBeyond(all.subspan(end - window + 1, window), limit))
            return true;
    }
    return false;
}

// How many z-scores lie beyond limit on one side: above the mean for side 1, below for -1.
qsizetype CountBeyond(std::span<const double> zScores, double limit, int side)
{
    return std::count_if(zScores.begin(), zScores.end(),
                         [limit, side](double z) { return side * z > limit; });
}

QCJudgement Rejected(const QString &rule)
{
    return {QCRunStatus::Rejected, rule};
}

// The single rule rejects a value outside the level's limits, which the control entry sets at
// Mean ± SDMultiplier × SD: with the usual multiplier of 3 this is the 1-3s rule. A laboratory
// that wants a tighter rule says so through the multiplier; 1-2s as the fixed rule would reject
// about one good run in twenty per level, too many for a rule that runs unattended.
bool OutsideLimits(const QCPoint &point)
{
    return point.Value < point.Target.LowLimit || point.Value > point.Target.HighLimit;
}

QString LimitsRule(const QCTarget &target)
{
    return QStringLiteral("1-%1s").arg(target.SDMultiplier);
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

QCJudgement JudgeRun(qint32 scheme, qint32 numControls, const QList<QCPoint> &earlier,
                     const QList<QCPoint> &run)
{
    if (scheme == QCScheme::None)
        return {};
    for (const QCPoint &point : run) {
        if ((scheme == QCScheme::SingleRule || !HasZScore(point)) && OutsideLimits(point))
            return Rejected(LimitsRule(point.Target));
    }
    if (scheme == QCScheme::SingleRule)
        return {};

    const Series all = SeriesOf(earlier, run, nullptr);
    // One series a level of the run, then all levels together.
    QList<Series> rows;
    for (qsizetype index = 0; index < run.size(); ++index) {
        const QCPoint &point = run.at(index);
        const auto seenBefore =
            std::find_if(run.begin(), run.begin() + index,
                         [&point](const QCPoint &other) { return SameLevel(point, other); });
        if (HasZScore(point) && seenBefore == run.begin() + index)
            rows.append(SeriesOf(earlier, run, &point));
    }
    rows.append(all);
    const auto anyRowFires = [&rows](qsizetype window, double limit) {
        return std::any_of(rows.begin(), rows.end(), [window, limit](const Series &series) {
            return RowFires(series, window, limit);
        });
    };

    const std::span<const double> inRun = all.run();
    const qsizetype above2 = CountBeyond(inRun, 2, 1);
    const qsizetype below2 = CountBeyond(inRun, 2, -1);

    if (CountBeyond(inRun, 3, 1) + CountBeyond(inRun, 3, -1) > 0)
        return Rejected(QStringLiteral("1-3s"));
    // Two of the run on one side, or a level's two in a row across this run and the one before
    // (all levels together only within the run: the last level of one run and the first of the
    // next are no pair).
    const bool levelTwiceBeyond2 = std::any_of(
        rows.begin(), rows.end() - 1, [](const Series &series) { return RowFires(series, 2, 2); });
    if (above2 >= 2 || below2 >= 2 || levelTwiceBeyond2)
        return Rejected(QStringLiteral("2-2s"));
    if (above2 > 0 && below2 > 0)
        return Rejected(QStringLiteral("R-4s"));
    if (anyRowFires(4, 1))
        return Rejected(QStringLiteral("4-1s"));
    const qint32 window = MeanRuleWindow(scheme, numControls);
    if (anyRowFires(window, 0))
        return Rejected(QStringLiteral("%1-x").arg(window));
    if (above2 > 0 || below2 > 0)
        return {QCRunStatus::Warning, QStringLiteral("1-2s")};
    return {};
}
