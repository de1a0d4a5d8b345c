/*
 * Builds the parts of a result's text (shown value, units, flags, normal mark) and the range and
 * operator texts shown beside it. ComposeResultText first checks the number format by writing a
 * zero in it. It fills in the units even when there is no value, and writes the value through
 * ShownValueText. It then judges the value against the scaled main range, or else the control
 * limits, and adds a dilution flag.
 */
#include "rules/ResultText.h"

#include "rules/NumberText.h"
#include "rules/ReportingUnit.h"

#include <QStringList>
#include <iterator>

namespace {

// A test of this assay type gives a result that has no units.
constexpr qint32 WithoutUnits = 3;
// A stored limit of -1 means that side of a range has no limit.
constexpr double NoLimit = -1;

// A limit times the range factor, worked out in decimal on the numbers as written: 0.40 x 3 is
// 1.2, where binary arithmetic gives 1.2000000000000002 and a value of 1.2 would be flagged low.
double ScaledLimit(double limit, double rangeFactor)
{
    const std::optional<DecimalText> decimalLimit = DecimalOfDouble(limit);
    const std::optional<DecimalText> decimalFactor = DecimalOfDouble(rangeFactor);
    // If either number is NaN or infinite, or the exact product does not fit a double, plain
    // double multiplication is used instead.
    if (!decimalLimit || !decimalFactor)
        return limit * rangeFactor;
    return DoubleOfDecimal(ProductOf(*decimalLimit, *decimalFactor)).value_or(limit * rangeFactor);
}

bool KnownNumberFormat(qint32 numberFormat)
{
    // A format counts as known when writing zero in it succeeds, so this accepts exactly the
    // formats that WriteNumberText accepts.
    return WriteNumberText(DecimalText{false, QStringLiteral("0"), {}}, numberFormat, false)
        .has_value();
}

} // namespace

QString RangeOperatorText(qint32 lOperator)
{
    static const char *const Operators[] = {"", "<", "<=", ">", ">="};
    // Codes outside 0 to 4 give an empty operator instead of indexing past the table.
    if (lOperator < 0 || lOperator >= qint32(std::size(Operators)))
        return QString();
    return QLatin1String(Operators[lOperator]);
}

QString PatientRangeText(double low, qint32 lowOperator, double high, qint32 highOperator,
                         const std::function<QString(double)> &limitText)
{
    QStringList sides;
    // Only limits other than -1 are added, so a range with one side has no separator: low -1, high
    // 0.10 with operator 1 gives "<" followed by limitText(0.10).
    if (low != NoLimit)
        sides << RangeOperatorText(lowOperator) + limitText(low);
    if (high != NoLimit)
        sides << RangeOperatorText(highOperator) + limitText(high);
    return sides.join(QStringLiteral(" - "));
}

QString ShownUnits(const QString &currentUnit, qint32 assayType)
{
    return assayType == WithoutUnits ? QString() : currentUnit;
}

QString KitLotText(qint32 kitLot)
{
    return kitLot != 0 ? QString::number(kitLot) : QString();
}

QString RangeFlag(double value, std::optional<double> low, std::optional<double> high)
{
    // High is checked first, so a value above high is flagged H even when low lies above high.
    if (high && value > *high)
        return QStringLiteral("H");
    if (low && value < *low)
        return QStringLiteral("L");
    return {};
}

std::optional<ResultTextParts> ComposeResultText(const ResultTextSource &source,
                                                 qint32 numberFormat)
{
    if (!KnownNumberFormat(numberFormat))
        return std::nullopt;
    ResultTextParts parts;
    parts.units = ShownUnits(source.units, source.assayType);
    // A result without a value keeps empty text and flags and counts as not normal.
    if (!source.value) {
        parts.isNormal = false;
        return parts;
    }
    const std::optional<QString> text =
        ShownValueText(*source.value, {source.unitFactor, source.decimals}, numberFormat);
    // A value that is NaN or infinite gives null for the whole result.
    if (!text)
        return std::nullopt;
    parts.text = *text;

    // The ranges are stored in the storage unit too, so the judgement is the stored value's.
    QStringList flags;
    // Only main range limits are scaled by the range factor; control limits are compared as given.
    const auto limit = [&source](double stored) {
        return stored == NoLimit ? std::nullopt
                                 : std::optional(ScaledLimit(stored, source.rangeFactor));
    };
    QString rangeFlag;
    // The main range takes precedence, and control limits are consulted only when there is no main
    // range.
    if (source.mainRange)
        rangeFlag = RangeFlag(*source.value, limit(source.mainRange->first),
                              limit(source.mainRange->second));
    else if (source.controlLimits)
        rangeFlag =
            RangeFlag(*source.value, source.controlLimits->first, source.controlLimits->second);
    if (!rangeFlag.isEmpty()) {
        flags << rangeFlag;
        parts.isNormal = false;
    }
    // Dilution adds D without making the result abnormal. A high, diluted result gets the flags
    // "H,D".
    if (source.dilution > 1)
        flags << QStringLiteral("D");
    parts.flags = flags.join(QLatin1Char(','));
    return parts;
}
