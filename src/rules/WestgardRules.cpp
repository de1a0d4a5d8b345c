#include "rules/WestgardRules.h"

#include "rules/NumberText.h"

#include <algorithm>
#include <limits>
#include <optional>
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

// Where a result lies against its level's targets: how many of the thresholds 0, 1, 2 and 3 SD
// from the mean it lies strictly beyond, positive above the mean and negative below, so that
// "beyond k SD" is band > k or band < -k. It is judged in decimal on the numbers as written, value
// - mean against k x SD: a binary z-score puts 0.54 beyond 3 SD of mean 0.45, SD 0.03, while 130
// lies on 3 SD of mean 100, SD 10. None for a level without an SD.
constexpr int WidestBand = 3;

std::optional<int> BandOf(const QCPoint &point)
{
    if (!(point.Target.SD > 0))
        return std::nullopt;
    const std::optional<DecimalText> value = DecimalOfDouble(point.Value);
    const std::optional<DecimalText> mean = DecimalOfDouble(point.Target.Mean);
    const std::optional<DecimalText> sd = DecimalOfDouble(point.Target.SD);
    if (!value || !mean || !sd)
        return std::nullopt;
    DecimalText deviation = DifferenceOf(*value, *mean);
    const int side = deviation.negative ? -1 : 1;
    deviation.negative = false;
    int band = 0;
    while (band <= WidestBand &&
           CompareNumbers(deviation,
                          ProductOf(*sd, DecimalText{false, QString::number(band), {}})) > 0)
        ++band;
    return side * band;
}

// The bands of results in a row, oldest first; those from runStart on belong to the run.
struct Series
{
    QList<int> bands;
    qsizetype runStart = 0;

    std::span<const int> run() const
    {
        return std::span<const int>(bands.constData(), bands.size()).subspan(runStart);
    }
};

bool SameLevel(const QCPoint &a, const QCPoint &b)
{
    return a.ControlsID == b.ControlsID && a.LevelNum == b.LevelNum;
}

// The results with a band, of one level (when level is given) or of all.
Series SeriesOf(const QList<QCPoint> &earlier, const QList<QCPoint> &run, const QCPoint *level)
{
    Series series;
    const auto add = [&series, level](const QList<QCPoint> &points) {
        for (const QCPoint &point : points) {
            const std::optional<int> band = BandOf(point);
            if (band && (!level || SameLevel(point, *level)))
                series.bands.append(*band);
        }
    };
    add(earlier);
    series.runStart = series.bands.size();
    add(run);
    return series;
}

// True when every result lies beyond sds SD on the same side of the mean.
bool AllBeyond(std::span<const int> bands, int sds)
{
    const auto above = [sds](int band) {
        return band > sds;
    };
    const auto below = [sds](int band) {
        return band < -sds;
    };
    return std::all_of(bands.begin(), bands.end(), above) ||
           std::all_of(bands.begin(), bands.end(), below);
}

// True when window results in a row lie beyond sds SD on one side, the row ending in the run: a
// row that ends before it was judged with the run it ends in.
bool RowFires(const Series &series, qsizetype window, int sds)
{
    const std::span<const int> all(series.bands.constData(), series.bands.size());
    for (qsizetype end = std::max(series.runStart, window - 1); end < series.bands.size(); ++end) {
        if (AllBeyond(all.subspan(end - window + 1, window), sds))
            return true;
    }
    return false;
}

// How many results lie beyond sds SD on one side: above the mean for side 1, below for -1.
qsizetype CountBeyond(std::span<const int> bands, int sds, int side)
{
    return std::count_if(bands.begin(), bands.end(),
                         [sds, side](int band) { return side * band > sds; });
}

QCJudgement Rejected(const QString &rule)
{
    return {QCRunStatus::Rejected, rule};
}

// The single rule rejects a value outside the level's limits, which the control entry sets at
// Mean ± SDMultiplier × SD: with the usual multiplier of 3 this is the 1-3s rule. A laboratory
// that wants a tighter rule says so through the multiplier; 1-2s as the fixed rule would reject
// about one good run in twenty per level, too many for a rule that runs unattended. Value and
// limits are numbers as written, with no arithmetic between them, and two doubles read from
// decimal texts compare as those texts do: a value on its limit is within it.
bool OutsideLimits(const QCPoint &point)
{
    return point.Value < point.Target.LowLimit || point.Value > point.Target.HighLimit;
}

// Limits set at a multiple of an SD stand for that rule; others stand for themselves.
QString LimitsRule(const QCTarget &target)
{
    if (target.SD > 0 && target.SDMultiplier > 0)
        return QStringLiteral("1-%1s").arg(target.SDMultiplier);
    return QString::fromLatin1(LimitsOnlyRule);
}

} // namespace

double ControlLimit(double mean, double sd, double multiplier, int side)
{
    const std::optional<DecimalText> decimalMean = DecimalOfDouble(mean);
    const std::optional<DecimalText> decimalSD = DecimalOfDouble(sd);
    const std::optional<DecimalText> decimalMultiplier = DecimalOfDouble(multiplier);
    if (!decimalMean || !decimalSD || !decimalMultiplier)
        return std::numeric_limits<double>::quiet_NaN();
    const DecimalText spread = ProductOf(*decimalMultiplier, *decimalSD);
    const DecimalText limit =
        side < 0 ? DifferenceOf(*decimalMean, spread) : SumOf(*decimalMean, spread);
    return DoubleOfDecimal(limit).value_or(std::numeric_limits<double>::quiet_NaN());
}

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
        if ((scheme == QCScheme::SingleRule || !BandOf(point)) && OutsideLimits(point))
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
        if (BandOf(point) && seenBefore == run.begin() + index)
            rows.append(SeriesOf(earlier, run, &point));
    }
    rows.append(all);
    const auto anyRowFires = [&rows](qsizetype window, int sds) {
        return std::any_of(rows.begin(), rows.end(), [window, sds](const Series &series) {
            return RowFires(series, window, sds);
        });
    };

    const std::span<const int> inRun = all.run();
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
