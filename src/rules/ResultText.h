#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the text of a result is made from.
struct ResultTextSource
{
    std::optional<double> value; // none: the result ended without a value
    qint32 decimals = 0;
    qint32 dilution = 1;
    // The test's current unit; the value is shown in it, converted with its factor.
    QString units;
    double unitFactor = 0;
    qint32 assayType = 1;
    // The main reference range of a patient result, before the range factor; none for other
    // kinds and for a test without ranges. A limit of -1 is no limit.
    std::optional<std::pair<double, double>> mainRange;
    double rangeFactor = 1;
    // The low and high limit of a control result's level; none for other kinds.
    std::optional<std::pair<double, double>> controlLimits;
};

struct ResultTextParts
{
    QString text;
    QString units;
    QString flags;
    bool isNormal = true;
};

// The units a result of a test is shown with: its current unit, none for an assay type whose
// results have no units.
QString ShownUnits(const QString &currentUnit, qint32 assayType);

// The kit lot a result names, as results review and the reports show it: "" for a test that no
// reagent pack measured, which names none (0).
QString KitLotText(qint32 kitLot);

// "H" for a value above high, "L" below low, "" within; a limit not given does not count.
QString RangeFlag(double value, std::optional<double> low, std::optional<double> high);

// The text of a range limit's operator: "<", "<=", ">", ">=" for codes 1 to 4, "" for 0 (none)
// and any other code.
QString RangeOperatorText(qint32 lOperator);

// A patient reference range as results review and every patient report show it: each limit
// after its own operator, "-" between the two when both are given ("0.80 - 8.00", "<0.10",
// ">=0.0 - <=5.0"). A limit of -1 is no limit: it is left out with its operator. limitText writes
// a limit that is given.
QString PatientRangeText(double low, qint32 lowOperator, double high, qint32 highOperator,
                         const std::function<QString(double)> &limitText);

// The rules ResultTextCollab documents (components/ReviewData.h); null for a number format
// other than 1 or 2.
std::optional<ResultTextParts> ComposeResultText(const ResultTextSource &source,
                                                 qint32 numberFormat);
