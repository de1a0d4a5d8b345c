#pragma once

#include <QList>
#include <QtGlobal>

// Where the program panels of the diagnostics and system-configuration groups stand in their
// group's frame (twips). The programs run down seven columns; a page holds at most nine rows,
// so the panels end above the description frame and the Run and View buttons. More programs
// than a page holds are shown a page at a time.
namespace ProgramPanelLayout {

inline constexpr qint32 Columns = 7;
inline constexpr qint32 RowsPerPage = 9;
inline constexpr qint32 PanelsPerPage = Columns * RowsPerPage;
inline constexpr double PanelWidth = 1815;
inline constexpr double PanelHeight = 495;
inline constexpr double FirstTop = 1200;
inline constexpr double RowStep = 720;
inline constexpr double FirstLeft = 360;
inline constexpr double ColumnStep = 2000;
// The top of the description frame, which no panel may reach.
inline constexpr double DescriptionTop = 7800;

struct PanelPlace
{
    qint16 nIndex; // the panel element, counted from 1
    double dLeft;
    double dTop;
};

// Pages of programs; none for no program.
qint32 PageCount(qint32 nPrograms);
// How many programs page nPage (counted from 0) holds.
qint32 ProgramsOnPage(qint32 nPrograms, qint32 nPage);
// The places of the panels of a page with nOnPage programs (at most PanelsPerPage), in
// element order: element k is the k-th program of the page.
QList<PanelPlace> LayOutPage(qint32 nOnPage);

} // namespace ProgramPanelLayout
