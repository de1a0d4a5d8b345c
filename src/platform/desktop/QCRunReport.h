#pragma once

#include "components/ReportDocument.h"

#include <QtGlobal>

namespace QCRunReport {

// The runs of the level the chart shows, the printed one last.
inline constexpr qint32 ChartedRuns = 30;

// Report 14, one QC run: its test, control (name, source, lot) and level, the value against the
// level's mean, SD and limits, the rule that fired, and the level's recent runs as a
// Levey-Jennings chart, dated in the display date format. The value reads as results review
// shows the result, the targets as control entry shows them, in the unit the test is shown in.
// Raises ComError when there is no such run.
ReportDocument Document(qint32 lQCRunID);

} // namespace QCRunReport
