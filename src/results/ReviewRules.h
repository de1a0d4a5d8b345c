#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The rules of results review that need no window: how a result cell carries its flags, what a
// result that has no value yet shows, which printout a sample gets and how typed search criteria
// are read.
namespace ReviewRules {

// The widest result cell that still takes flags.
inline constexpr qsizetype ResultCellWidth = 16;

// The result text with "-" and as many whole flags (comma-separated codes, from the first) as
// keep the cell within ResultCellWidth characters; flags only when at least 4 characters are
// left for them. Flags that do not fit as a whole and hold no comma are dropped.
QString ResultCell(const QString &sResultText, const QString &sFlags);

// The text number shown in place of a result whose status (below 20) gives no value yet; 0 for
// an empty cell.
qint32 StatusTextNumber(qint32 lStatus);

// What Print makes of the displayed sample, by kind (numbered as ReviewKind), its status (20 or
// more finished) and the print options: the number of its report, ScreenCopy for a picture of the
// screen (an unfinished sample, every adjustor), or NoPrintout for an unknown kind.
inline constexpr qint32 ScreenCopy = 0;
inline constexpr qint32 NoPrintout = -1;
qint32 PrintoutFor(qint32 lKind, qint32 lSampleStatus, bool bAltPatientReport, bool bExtendedView);
// The patient reports that the automatic printing of waiting samples goes just before and just
// after: the standard and the extended one, not the alternative one.
constexpr bool AutoPrintsAround(qint32 lReport)
{
    return lReport == 3 || lReport == 5;
}

// A cup number or adjustor lot typed as a criterion: 0 (any) when empty; otherwise its value,
// kept within the 16-bit range ("" and text that is no number give 0).
qint16 NumberCriterion(const QString &sText);
// A verifier level typed as a criterion: 0 (any) when empty, else the code of its first
// character (characters beyond Latin-1 give 0, which matches every level).
quint8 LevelCriterion(const QString &sText);
// The character a stored level code stands for.
QString LevelText(quint8 nLevel);

// The found-results list of a kind: header label texts and widths (text 0: a label the kind
// leaves empty), and the column made narrower afterwards.
struct FoundHeader
{
    qint32 lText;
    double dWidth;
};
struct FoundLayout
{
    std::array<FoundHeader, 7> headers;
    qint16 nNarrowedColumn;
    double dNarrowBy;
};
const FoundLayout &FoundLayoutOf(qint32 lKind);

} // namespace ReviewRules
