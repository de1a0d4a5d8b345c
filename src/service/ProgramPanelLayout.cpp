/*
 * Works out how many pages the programs fill and where each panel of a page stands, with panels
 * filling each column top to bottom.
 */
#include "service/ProgramPanelLayout.h"

#include <algorithm>

namespace ProgramPanelLayout {

qint32 PageCount(qint32 nPrograms)
{
    return nPrograms <= 0 ? 0 : (nPrograms + PanelsPerPage - 1) / PanelsPerPage;
}

qint32 ProgramsOnPage(qint32 nPrograms, qint32 nPage)
{
    if (nPage < 0)
        return 0;
    // With 100 programs, page 1 holds 37 and page 2 holds none, since the negative remainder
    // clamps to 0.
    return std::clamp(nPrograms - nPage * PanelsPerPage, 0, PanelsPerPage);
}

QList<PanelPlace> LayOutPage(qint32 nOnPage)
{
    const qint32 count = std::clamp(nOnPage, 0, PanelsPerPage);
    // The fewest rows that seven columns need; the columns fill from the left.
    const qint32 rows = (count + Columns - 1) / Columns;
    QList<PanelPlace> places;
    for (qint32 column = 0; column < Columns; ++column) {
        for (qint32 row = 1; row <= rows; ++row) {
            const qint32 index = column * rows + row;
            // The first index past the count ends the page, leaving the later columns empty.
            if (index > count)
                return places;
            places.append({static_cast<qint16>(index), FirstLeft + ColumnStep * column,
                           FirstTop + RowStep * (row - 1)});
        }
    }
    return places;
}

} // namespace ProgramPanelLayout
