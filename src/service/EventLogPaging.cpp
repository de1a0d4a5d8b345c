#include "service/EventLogPaging.h"

namespace EventLogPaging {

namespace {

// A page before the last: its first row selected after its last row was brought into view.
Step StartOf(qint32 nPage)
{
    return {nPage, FirstRowOf(nPage), nPage * RowsPerPage};
}

} // namespace

qint32 PageCount(qint32 nRows)
{
    return nRows <= 0 ? 0 : (nRows + RowsPerPage - 1) / RowsPerPage;
}

qint32 PageOfRow(qint32 nRow)
{
    return (nRow - 1) / RowsPerPage + 1;
}

qint32 FirstRowOf(qint32 nPage)
{
    return (nPage - 1) * RowsPerPage + 1;
}

Step First()
{
    return {1, 1, 0};
}

Step Last(qint32 nRows)
{
    return {PageCount(nRows), nRows, 0};
}

Step Next(qint32 nCurrentPage, qint32 nRows)
{
    const qint32 pages = PageCount(nRows);
    if (nCurrentPage + 1 >= pages)
        return Last(nRows);
    return StartOf(nCurrentPage + 1);
}

Step Previous(qint32 nCurrentPage)
{
    if (nCurrentPage < 2)
        return First();
    return StartOf(nCurrentPage - 1);
}

} // namespace EventLogPaging
