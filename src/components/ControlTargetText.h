#pragma once

#include <QString>
#include <QtGlobal>

class Formatter;

// A control level's target (mean, SD, SD multiplier, a limit) as control entry shows it in its
// box and the QC run report prints it: the value given (already in the unit it is shown in) with
// every digit it holds, up to 15 significant ones, in the display number format without digit
// groups, so the box reads back as typed. "" for a value the formatter does not take.
QString ControlTargetText(const Formatter &formatter, double dValue, qint32 lNumberFormat);
