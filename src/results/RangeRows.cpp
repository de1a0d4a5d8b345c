/*
 * Turns a result's stored ranges into rows of the ranges list. Fetched settles the cases that list
 * nothing. Patient then walks every range the key selects and Control takes only the first, each
 * handing a name and a range text to the caller's AddRow. Every limit goes through LimitText,
 * which can throw, so a listing may also end by an exception after some rows were added.
 */
#include "results/RangeRows.h"

#include "components/ComError.h"
#include "components/ReviewData.h"
#include "rules/ReportingUnit.h"
#include "rules/ResultText.h"

#include <optional>

namespace {

// How a listing ends before its first row: a key of 0 lists nothing, a fetch can fail or select
// nothing; none when there are ranges to list.
template <typename Ranges> std::optional<RangeRows::Code> Fetched(Ranges &ranges, qint32 lKey)
{
    if (lKey == 0)
        return RangeRows::Shown;
    if (!ranges.FetchByKey(lKey))
        return RangeRows::Failed;
    // A selection that is at once before its first and after its last record holds no record.
    if (ranges.Eof() && ranges.Bof())
        return RangeRows::NoRanges;
    return std::nullopt;
}

} // namespace

RangeRows::RangeRows(qint32 lNumberFormat) : m_lNumberFormat(lNumberFormat) {}

RangeRows::Code RangeRows::Patient(PatRangesCollab &ranges, qint32 lRangesKey, double dRangeFactor,
                                   qint16 nDecimals, double dUnitFactor, const AddRow &add) const
{
    if (const std::optional<Code> end = Fetched(ranges, lRangesKey))
        return *end;
    // The loop ends when the record object reaches its end; a move that reports failure ends the
    // listing as Failed and keeps the rows already added.
    for (bool bMoved = ranges.MoveFirst(); !ranges.Eof(); bMoved = ranges.MoveNext()) {
        if (!bMoved)
            return Failed;
        const QString sName = ranges.RangeName();
        add(sName, PatientRangeText(ranges.LowLimit(), ranges.LowOperator(), ranges.HighLimit(),
                                    ranges.HighOperator(), [&](double dLimit) {
                                        return LimitText(dLimit, dRangeFactor, nDecimals,
                                                         dUnitFactor);
                                    }));
    }
    return Shown;
}

RangeRows::Code RangeRows::Control(CtlRangesCollab &ranges, qint32 lRangesKey, const QString &sTest,
                                   double dRangeFactor, qint16 nDecimals, double dUnitFactor,
                                   const AddRow &add) const
{
    if (const std::optional<Code> end = Fetched(ranges, lRangesKey))
        return *end;
    // Only the first record is used: one row, named by the test, whose text is the low and the
    // high limit joined by a dash.
    if (!ranges.MoveFirst())
        return Failed;
    add(sTest, LimitText(ranges.LowLimit(), dRangeFactor, nDecimals, dUnitFactor) +
                   QStringLiteral("-") +
                   LimitText(ranges.HighLimit(), dRangeFactor, nDecimals, dUnitFactor));
    return Shown;
}

QString RangeRows::LimitText(double dLimit, double dRangeFactor, qint16 nDecimals,
                             double dUnitFactor) const
{
    const std::optional<QString> sText =
        ShownValueText(dLimit, {dUnitFactor, nDecimals}, m_lNumberFormat, dRangeFactor);
    // No fallback text is shown; the error carries the limit and the number format.
    if (!sText)
        throw ComError(ComError::InvalidValue, QStringLiteral("RangeRows"),
                       QStringLiteral("The limit %1 cannot be shown in number format %2.")
                           .arg(dLimit)
                           .arg(m_lNumberFormat));
    return *sText;
}
