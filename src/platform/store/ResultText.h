#pragma once

#include <QString>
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
};

struct ResultTextParts
{
    QString text;
    QString units;
    QString flags;
    bool isNormal = true;
};

// The rules ResultTextCollab documents (components/ReviewData.h); null for a number format
// other than 1 or 2.
std::optional<ResultTextParts> ComposeResultText(const ResultTextSource &source,
                                                 qint32 numberFormat);
