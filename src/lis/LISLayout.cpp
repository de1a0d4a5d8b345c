/*
 * Lays the LIS screen out from tables kept in this file. LayOutControls hands the place table and
 * caption colour to ApplyScreenDesign, then sets fonts, the legend swatches, the header labels,
 * the sort panels, the button pictures and the list's columns. InitializeCaptions runs separately
 * and fills captions from the text numbers in Captions through DialogText. The pictures named here
 * are also fetched by name when the two toggle buttons change look.
 */
#include "lis/frmLIS.h"

#include "dialogs/DialogTexts.h"
#include "lis/LISTrail.h"
#include "session/ScreenDesign.h"

// The LIS screen's design: places (twips, relative to the container), fonts, colours, the
// list's columns, the pictures and the captions.

namespace {

// Left-to-left distance between sort panels: panel i sits at 240 + i * 2760, so panel 2 is at
// 5760. Each panel is 2775 wide, so neighbours overlap by 15 twips.
constexpr double SortPanelStep = 2760;
// Shared by the eight command buttons in the bottom row, whose lefts step by 1800 from 518 (518,
// 2318, 4118 and so on), leaving a 105-twip gap between 1695-wide buttons.
constexpr double CommandTop = 8640;
constexpr double CommandWidth = 1695;
constexpr double CommandHeight = 1095;
// The header labels run from 3720 to 4215, and the list starts at 4200 directly below them.
constexpr double HeaderTop = 3720;
constexpr double HeaderHeight = 495;
// The legend's colour squares are Swatch by Swatch twips.
constexpr double Swatch = 255;

// Each entry gives a control's name, -1 for a control that is not an array element, then left,
// top, width and height. The sort panels are not listed; LayOutControls places them by index.
const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 120, 15135, 855},
    {"fraDateTimeRange", -1, 240, 1080, 9855, 1215},
    {"SScmdDateTime", -1, 240, 360, 2535, 615},
    // Taller than designed: the range in Arial 12 bold needs the room.
    {"lblDateTime", -1, 3000, 450, 6585, 375},
    {"fraLegend", -1, 10320, 1080, 4695, 1215},
    {"lblNotTaggedColor", -1, 480, 360, Swatch, Swatch},
    {"lblTaggedColor", -1, 480, 720, Swatch, Swatch},
    {"lblSentColor", -1, 2640, 360, Swatch, Swatch},
    {"lblInvalidColor", -1, 2640, 720, Swatch, Swatch},
    {"lblNotTaggedLabel", -1, 840, 360, 1680, 285},
    {"lblTaggedLabel", -1, 840, 720, 1680, 285},
    {"lblSentLabel", -1, 3000, 360, 1575, 285},
    {"lblInvalidLabel", -1, 3000, 720, 1575, 285},
    {"fraSort", -1, 240, 2400, 14175, 1215},
    {"lblSampleCup", -1, 240, HeaderTop, 975, HeaderHeight},
    {"lblDilution", -1, 1200, HeaderTop, 735, HeaderHeight},
    {"lblAccession", -1, 1920, HeaderTop, 2775, HeaderHeight},
    {"lblName", -1, 4680, HeaderTop, 2655, HeaderHeight},
    {"lblTest", -1, 7320, HeaderTop, 975, HeaderHeight},
    {"lblResult", -1, 8280, HeaderTop, 1695, HeaderHeight},
    {"lblStatus", -1, 9960, HeaderTop, 1575, HeaderHeight},
    {"lblFlag", -1, 11520, HeaderTop, 2415, HeaderHeight},
    {"ListViewLISRecords", -1, 240, 4200, 13695, 4335},
    {"SScmdUp", -1, 14040, 4200, 1095, 1095},
    {"SScmdDown", -1, 14040, 7440, 1095, 1095},
    {"SScmdTagAll", -1, 518, CommandTop, CommandWidth, CommandHeight},
    {"SScmdSend", -1, 2318, CommandTop, CommandWidth, CommandHeight},
    {"SScmdReSend", -1, 4118, CommandTop, CommandWidth, CommandHeight},
    {"SScmdShowHideSent", -1, 5918, CommandTop, CommandWidth, CommandHeight},
    {"SScmdClear", -1, 7718, CommandTop, CommandWidth, CommandHeight},
    {"SScmdPrint", -1, 9518, CommandTop, CommandWidth, CommandHeight},
    {"SScmdActivePaused", -1, 11318, CommandTop, CommandWidth, CommandHeight},
    {"SScmdClose", -1, 13118, CommandTop, CommandWidth, CommandHeight},
    {"SSpnlLoadingData", -1, 4560, 5400, 4215, 1575},
};

// The legend's swatches and the colours of the rows they stand for.
struct Swatches
{
    // A pointer to a member, so one table serves whichever frmLIS it is applied to.
    Label frmLIS::*label;
    OleColor color;
};
// Each swatch gets its colour as an opaque, bordered background in LayOutControls.
constexpr Swatches LegendColors[] = {
    {&frmLIS::lblNotTaggedColor, 0xFFFFFF},
    {&frmLIS::lblTaggedColor, 0x800000},
    {&frmLIS::lblSentColor, 0x808080},
    {&frmLIS::lblInvalidColor, 0xFF},
};

// The column headers stand in the design above the list.
Label frmLIS::*const Headers[] = {
    &frmLIS::lblSampleCup, &frmLIS::lblDilution, &frmLIS::lblAccession, &frmLIS::lblName,
    &frmLIS::lblTest,      &frmLIS::lblResult,   &frmLIS::lblStatus,    &frmLIS::lblFlag,
};

// By column; the order time and the key are kept, not seen.
constexpr double ColumnWidths[] = {915, 706, 2919, 2470, 955, 1675, 1575, 2160, 0, 0};

// The pictures the program shares with the worklist, and the LIS screen's own.
const ButtonPicture SharedPictures[] = {
    {"SScmdUp", "Up"},
    {"SScmdDown", "Down"},
    {"SScmdClose", "Close"},
    {"SScmdPrint", "Print"},
};
// Hide and Pause are given with no button. ShowHideSentLook and ActivePausedLook fetch them from
// imglstLIS by name when their toggles flip.
const ButtonPicture OwnPictures[] = {
    {"SScmdSend", "Send"},
    {"SScmdReSend", "ReSend"},
    {"SScmdClear", "Clear"},
    {"SScmdShowHideSent", "Show"},
    {"", "Hide"},
    {"SScmdActivePaused", "Active"},
    {"", "Pause"},
    {"SScmdTagAll", "TagAll"},
};

// Each entry gives a control name, an array index (-1 when the control is not an array element)
// and a text number for DialogText. The five sort panels are captioned one per index.
const CaptionText Captions[] = {
    {"fraDateTimeRange", -1, 163},  {"fraLegend", -1, 300},         {"fraSort", -1, 519},
    {"lblAccession", -1, 1322},     {"lblDilution", -1, 186},       {"lblFlag", -1, 1164},
    {"lblInvalidLabel", -1, 275},   {"lblName", -1, 1323},          {"lblNotTaggedLabel", -1, 367},
    {"lblResult", -1, 1166},        {"lblSampleCup", -1, 1167},     {"lblSentLabel", -1, 498},
    {"lblStatus", -1, 527},         {"lblTaggedLabel", -1, 532},    {"lblTest", -1, 1161},
    {"lblTitle", -1, 305},          {"SScmdActivePaused", -1, 304}, {"SScmdClear", -1, 111},
    {"SScmdClose", -1, 112},        {"SScmdDateTime", -1, 162},     {"SScmdDown", -1, 1168},
    {"SScmdPrint", -1, 423},        {"SScmdReSend", -1, 452},       {"SScmdSend", -1, 496},
    {"SScmdShowHideSent", -1, 509}, {"SScmdTagAll", -1, 531},       {"SScmdUp", -1, 589},
    {"SSpnlLoadingData", -1, 314},  {"SSpnlSortChoice", 0, 1169},   {"SSpnlSortChoice", 1, 1170},
    {"SSpnlSortChoice", 2, 1165},   {"SSpnlSortChoice", 3, 1171},   {"SSpnlSortChoice", 4, 378},
};

// Passed to ApplyScreenDesign along with the places.
constexpr OleColor CaptionColor = 0x800000;
// The screen's help context. The date button gets its own context below.
constexpr qint32 HelpContext = 11;
constexpr qint32 DateTimeHelpContext = 19;

} // namespace

void frmLIS::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    setHelpContextID(HelpContext);
    SScmdDateTime.setHelpContextID(DateTimeHelpContext);
    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    lblDateTime.setAlignment(vbCenter);
    lblDateTime.setBorderStyle(1);
    lblDateTime.setBackStyle(vbOpaque);
    lblDateTime.setBackColor(vbWindowBackground);
    lblDateTime.setForeColor(vbWindowText);
    for (const Swatches &swatch : LegendColors) {
        Label &label = this->*swatch.label;
        label.setBorderStyle(1);
        label.setBackStyle(vbOpaque);
        label.setBackColor(swatch.color);
    }
    for (Label frmLIS::*header : Headers) {
        Label &label = this->*header;
        SetDesignFont(label.Font(), "Arial", 9);
        label.setAlignment(vbCenter);
        label.setBorderStyle(1);
    }
    // Goes over whatever bounds the panel array has. Index 0 lands at left 240 and index 4 at
    // 11280, all with top 360.
    for (qint16 index = SSpnlSortChoice.LBound(); index <= SSpnlSortChoice.UBound(); ++index)
        SSpnlSortChoice[index].Move(240 + index * SortPanelStep, 360, 2775, 615);
    SSpnlLoadingData.setVisible(false);

    // The shared pictures come from the "worklist" set and the screen's own from "lis", both into
    // imglstLIS.
    TagButtonPictures(*this, SharedPictures, imglstLIS, "worklist");
    TagButtonPictures(*this, OwnPictures, imglstLIS, "lis");
    imgListDummy.Add(QStringLiteral("Dummy"), QStringLiteral("worklist/row.png"));
    ListViewLISRecords.setSmallIcons(&imgListDummy);
    ListViewLISRecords.setMultiSelect(true);
    ListViewLISRecords.setFullRowSelect(true);
    ListViewLISRecords.setHideSelection(false);
    // Column headers are hidden because the bordered labels above the list stand in for them.
    ListViewLISRecords.setHideColumnHeaders(true);
    ColumnHeaderCollection &columns = ListViewLISRecords.ColumnHeaders();
    // One column per width entry, ten in all. Only column 0 is left-aligned; the rest are centred.
    for (qint16 column = 0; column < qint16(std::size(ColumnWidths)); ++column)
        columns.Add(QString(), ColumnWidths[column], column == 0 ? lvwColumnLeft : lvwColumnCenter);
}

void frmLIS::InitializeCaptions()
{
    LISPassOn("InitializeCaptions", [this] { ApplyCaptions(*this, Captions, &DialogText); });
}
