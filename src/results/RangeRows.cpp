#include "results/RangeRows.h"

#include "components/Formatter.h"
#include "components/ReviewData.h"
#include "rules/ReportingUnit.h"
#include "rules/ResultText.h"

RangeRows::RangeRows(const Formatter &formatter, qint32 lNumberFormat)
    : m_formatter(formatter), m_lNumberFormat(lNumberFormat)
{}

RangeRows::Code RangeRows::Patient(PatRangesCollab &ranges, qint32 lRangesKey, double dRangeFactor,
                                   qint16 nDecimals, double dUnitFactor, const AddRow &add) const
{
    if (lRangesKey == 0)
        return Shown;
    if (!ranges.FetchByKey(lRangesKey))
        return Failed;
    if (ranges.Eof() && ranges.Bof())
        return NoRanges;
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
    if (lRangesKey == 0)
        return Shown;
    if (!ranges.FetchByKey(lRangesKey))
        return Failed;
    if (ranges.Eof() && ranges.Bof())
        return NoRanges;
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
    return m_formatter.FormatDose(InReportingUnit(dRangeFactor * dLimit, dUnitFactor), nDecimals,
                                  m_lNumberFormat);
}
