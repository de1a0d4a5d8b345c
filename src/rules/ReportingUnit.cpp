#include "rules/ReportingUnit.h"

double InReportingUnit(double stored, double unitFactor)
{
    return unitFactor == 0 ? stored : stored * unitFactor;
}

double InStorageUnit(double shown, double unitFactor)
{
    return unitFactor == 0 ? shown : shown / unitFactor;
}
