#pragma once

#include "components/QCData.h"
#include "rules/WestgardRules.h"

// The control limits of a level: mean ∓ multiplier × SD, in decimal.
class QCDELimitsCollabClass final : public QCDELimitsCollab
{
public:
    double CalcLowLimit(double dMean, double dSD, double dSDMultiplier) override
    {
        return ControlLimit(dMean, dSD, dSDMultiplier, -1);
    }
    double CalcHighLimit(double dMean, double dSD, double dSDMultiplier) override
    {
        return ControlLimit(dMean, dSD, dSDMultiplier, 1);
    }
    void Close() override {}
};
