#pragma once

#include "components/ReportDocument.h"

#include <QtGlobal>

namespace QCRunReport {

// The runs of the level the chart shows, the printed one last.
inline constexpr qint32 ChartedRuns = 30;

// Report 14, one QC run: its test, control lot and level, the value against the level's mean,
// SD and limits, the rule that fired, and the level's recent runs as a Levey-Jennings chart.
// Raises ComError when there is no such run.
ReportDocument Document(qint32 lQCRunID);

} // namespace QCRunReport
