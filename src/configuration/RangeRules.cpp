/*
 * Checks the seven rows of the reference-range page and converts limits between the stored and the
 * shown unit. Validate formats each typed limit into canonical text through the caller's
 * formatter, then compares the parsed numbers row by row.
 */
#include "configuration/RangeRules.h"

#include "components/ComError.h"
#include "rules/ReportingUnit.h"

#include <QRegularExpression>

namespace RangeRules {

namespace {

const QString Blank = QStringLiteral("-1");

double Canonical(const QString &sText)
{
    return sText.toDouble();
}

} // namespace

std::optional<RangeFailure> Validate(std::array<RangeRowInput, RangeRowCount> &rows,
                                     const std::function<QString(const QString &)> &formatLimit,
                                     RangeLimits &limits)
{
    // The main range always has two limits on screen.
    if (rows[0].low.isEmpty())
        rows[0].low = QStringLiteral("0");
    if (rows[0].high.isEmpty())
        rows[0].high = QStringLiteral("0");

    for (qint32 i = 0; i < RangeRowCount; ++i) {
        RangeRowInput &row = rows[std::size_t(i)];
        RangeField inWork = RangeField::Low;
        try {
            limits.low[std::size_t(i)] = row.low.isEmpty() ? Blank : formatLimit(row.low);
            inWork = RangeField::High;
            limits.high[std::size_t(i)] = row.high.isEmpty() ? Blank : formatLimit(row.high);
        } catch (const ComError &) {
            // inWork names the box whose text failed to format, so the focus lands there; rows
            // after this one are not filled in this call.
            return RangeFailure{i, inWork, true, NotANumberText};
        }
        const double low = Canonical(limits.low[std::size_t(i)]);
        const double high = Canonical(limits.high[std::size_t(i)]);
        // Any limit whose canonical text parses to exactly -1 counts as blank.
        const bool hasLow = low != NoLimit;
        const bool hasHigh = high != NoLimit;
        if (!hasLow && !hasHigh)
            continue;
        // A lone low limit needs a low operator above 0; the high operator is then cleared.
        if (hasLow && !hasHigh) {
            if (row.lowOperator <= 0)
                return RangeFailure{i, RangeField::High, false, LowWithoutOperatorText};
            row.highOperator = 0;
            continue;
        }
        if (!hasLow)
            return RangeFailure{i, RangeField::Low, false, HighWithoutLowText};
        // Equal limits fail too: low 5 and high 5 stop here, and so does a row 0 left wholly
        // blank, which became 0 and 0.
        if (high <= low)
            return RangeFailure{i, RangeField::Low, true, HighNotAboveLowText};
    }
    return std::nullopt;
}

double ConvertUnits(double dValue, qint16 nDirection, double dFactor)
{
    if (dValue == NoLimit)
        return dValue;
    return nDirection == -1 ? InStorageUnit(dValue, dFactor) : InReportingUnit(dValue, dFactor);
}

double StoredLimit(const QString &sCanonical, const ShownLimit &shown, double dFactor)
{
    // An unchanged text returns the stored value untouched; otherwise the text is parsed and
    // converted with direction -1.
    if (sCanonical == shown.canonical)
        return shown.stored;
    return ConvertUnits(Canonical(sCanonical), -1, dFactor);
}

bool IsNumberText(const QString &sText)
{
    // At least one digit is required, but separators are not counted: "1.2,3" matches, while "."
    // alone does not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    return number.match(sText).hasMatch();
}

} // namespace RangeRules
