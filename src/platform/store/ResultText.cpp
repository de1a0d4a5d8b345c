/*
 * Turns a stored result into its shown text, units and flags. The value is converted into the
 * reporting unit, rounded to the test's decimals and written in the given number format. The
 * high/low judgement, however, compares the stored value with the range limits scaled by the range
 * factor.
 */
#include "platform/store/ResultText.h"

#include "components/NumberText.h"
#include "components/ReportingUnit.h"

#include <QStringList>

namespace {

// A test of this assay type gives a result that has no units.
constexpr qint32 WithoutUnits = 3;
// A limit equal to this is skipped, so a range with only one side set can flag only on that side.
constexpr double NoLimit = -1;

// A format counts as known when it can write a plain zero. A format that fails this is refused
// before anything else is looked at.
bool KnownNumberFormat(qint32 numberFormat)
{
    return WriteNumberText(DecimalText{false, QStringLiteral("0"), {}}, numberFormat, false)
        .has_value();
}

} // namespace

std::optional<ResultTextParts> ComposeResultText(const ResultTextSource &source,
                                                 qint32 numberFormat)
{
    if (!KnownNumberFormat(numberFormat))
        return std::nullopt;
    ResultTextParts parts;
    parts.units = source.assayType == WithoutUnits ? QString() : source.units;
    // A result without a value gets no text and counts as not normal, but still carries its units.
    if (!source.value) {
        parts.isNormal = false;
        return parts;
    }
    const std::optional<DecimalText> decimal =
        DecimalOfDouble(InReportingUnit(*source.value, source.unitFactor));
    if (!decimal)
        return std::nullopt;
    const std::optional<QString> text =
        WriteNumberText(RoundedNumber(*decimal, source.decimals), numberFormat, false);
    if (!text)
        return std::nullopt;
    parts.text = *text;

    // The ranges are stored in the storage unit too, so the judgement is the stored value's.
    QStringList flags;
    if (source.mainRange) {
        const auto [low, high] = *source.mainRange;
        // For example, a high limit of 10 with range factor 2 and value 25 gives 25 > 20, so the
        // flag is "H". Without a main range, isNormal stays true.
        if (high != NoLimit && *source.value > high * source.rangeFactor)
            flags << QStringLiteral("H");
        else if (low != NoLimit && *source.value < low * source.rangeFactor)
            flags << QStringLiteral("L");
        parts.isNormal = flags.isEmpty();
    }
    // Dilution is flagged after isNormal is settled, so a diluted result inside its range is still
    // normal, and its flags read "D" alone.
    if (source.dilution > 1)
        flags << QStringLiteral("D");
    parts.flags = flags.join(QLatin1Char(','));
    return parts;
}
