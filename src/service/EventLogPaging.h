#pragma once

#include <QtGlobal>

// Pages of 20 events in the session event log. Rows and pages count from 1; a step names the
// page it lands on, the row it selects and the row it first scrolls into view (0: none), so
// that a page step shows the whole new page.
namespace EventLogPaging {

inline constexpr qint32 RowsPerPage = 20;

struct Step
{
    qint32 nPage = 0;
    qint32 nSelectRow = 0;
    qint32 nShowFirstRow = 0;

    bool operator==(const Step &other) const = default;
};

qint32 PageCount(qint32 nRows);
qint32 PageOfRow(qint32 nRow);
qint32 FirstRowOf(qint32 nPage);
// Each step needs a list with rows; the screen takes none while its list is empty.
Step First();
Step Last(qint32 nRows);
Step Next(qint32 nCurrentPage, qint32 nRows);
Step Previous(qint32 nCurrentPage);

} // namespace EventLogPaging
