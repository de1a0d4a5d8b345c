#pragma once

#include "components/QCData.h"

// The control limits of a level: mean ∓ multiplier × SD.
class QCDELimitsCollabClass final : public QCDELimitsCollab
{
public:
    double CalcLowLimit(double dMean, double dSD, double dSDMultiplier) override
    {
        return dMean - dSDMultiplier * dSD;
    }
    double CalcHighLimit(double dMean, double dSD, double dSDMultiplier) override
    {
        return dMean + dSDMultiplier * dSD;
    }
    void Close() override {}
};
