#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class CtlRangesCollab;
class PatRangesCollab;

// The rows the ranges list of results review shows for one result: the patient ranges its key
// selects, one a row, or the control range of its level. Limits are stored like the results, so
// they are shown in the result's unit (unitFactor), times the result's range factor, with its
// decimals in the display number format, as every screen and printout shows a limit
// (rules/ReportingUnit.h).
class RangeRows
{
public:
    // How a listing ends: shown (a key of 0 lists nothing and counts as shown), the key selected
    // no ranges, or a record object said no. The rows added before a failure stay.
    enum Code : qint32 {
        Shown = 0,
        NoRanges = 1,
        Failed = 2,
    };
    // Takes a row's name (the range's, or the test's) and its range text.
    using AddRow = std::function<void(const QString &sName, const QString &sRange)>;

    explicit RangeRows(qint32 lNumberFormat);

    Code Patient(PatRangesCollab &ranges, qint32 lRangesKey, double dRangeFactor, qint16 nDecimals,
                 double dUnitFactor, const AddRow &add) const;
    Code Control(CtlRangesCollab &ranges, qint32 lRangesKey, const QString &sTest,
                 double dRangeFactor, qint16 nDecimals, double dUnitFactor,
                 const AddRow &add) const;

    QString LimitText(double dLimit, double dRangeFactor, qint16 nDecimals,
                      double dUnitFactor) const;

private:
    qint32 m_lNumberFormat;
};
