/*
 * Places the QC log screen's controls from fixed design tables and then sets, control by control,
 * what the tables cannot hold. LayOutControls first sizes the form to its design width and height,
 * applies the place table with the caption colour, and gives each command button its image list
 * key. It then sets fonts and styles, hides the sort arrows, and gives the run list one column per
 * width.
 */
#include "qc/frmQCLog.h"

#include "session/ScreenDesign.h"

// The screen's design: where each control sits (twips, relative to its container), its fonts
// and colours, the list's columns and the pictures.

namespace {

// A control that belongs to an array appears once for each index: 0 to 2 for the sort panels and
// their arrows. Every single control here carries -1 in that place.
const ControlPlace Places[] = {
    {"lblTitle", -1, 0, 240, 15135, 855},          {"fraDateTimeRange", -1, 240, 1080, 11055, 1275},
    {"SScmdDateTime", -1, 240, 360, 2535, 615},    {"lblDateTimeValue", -1, 3000, 480, 7785, 435},
    {"fraTests", -1, 11520, 1080, 2415, 1275},     {"cboTests", -1, 360, 480, 1815, 450},
    {"SSpnlSortChoice", 0, 120, 2400, 1695, 735},  {"SSpnlSortChoice", 1, 1800, 2400, 3975, 735},
    {"SSpnlSortChoice", 2, 5760, 2400, 8055, 735}, {"imgSort", 0, 1200, 120, 375, 495},
    {"imgSort", 1, 3480, 120, 375, 495},           {"imgSort", 2, 7440, 120, 375, 495},
    {"mlstDisplay", -1, 120, 3120, 13695, 5055},   {"SScmdUp", -1, 13920, 3120, 1095, 1095},
    {"SScmdDown", -1, 13920, 7080, 1095, 1095},    {"SScmdPrint", -1, 3480, 8400, 3015, 1095},
    {"SScmdClose", -1, 7080, 8400, 3015, 1095},
};

// Tags of the command buttons: the keys of their pictures, which are the worklist's.
const ButtonPicture Pictures[] = {
    {"SScmdUp", "Up"},
    {"SScmdDown", "Down"},
    {"SScmdClose", "Close"},
    {"SScmdPrint", "Print"},
};

// The run list gets exactly these four columns, in this order. The last has width 0, so its text
// never shows on the screen.
constexpr double ColumnWidths[] = {2000, 3900, 7700, 0};

constexpr OleColor CaptionColor = 0x800000;
constexpr double DesignWidth = 15270;
constexpr double DesignHeight = 9555;

} // namespace

void frmQCLog::LayOutControls()
{
    // The form takes its design size before the places are applied, and those places are relative
    // to the controls' containers.
    Move(0, 0, DesignWidth, DesignHeight);
    ApplyScreenDesign(*this, Places, CaptionColor);
    // The image list's positions: 1 "Up", 2 "Down", 3 "Close", 4 "Print".
    TagButtonPictures(*this, Pictures, imglstQCLog, "worklist");

    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    lblDateTimeValue.setBorderStyle(1);
    lblDateTimeValue.setAlignment(vbCenter);
    lblDateTimeValue.setBackStyle(1);
    lblDateTimeValue.setBackColor(vbWindowBackground);
    lblDateTimeValue.setForeColor(vbWindowText);
    SetDesignFont(lblDateTimeValue.Font(), "Arial", 14.25);
    SScmdDateTime.setHelpContextID(19);

    cboTests.setStyle(vbComboDropdownList);
    cboTests.setSorted(true);
    SetDesignFont(cboTests.Font(), "Arial", 14.25);

    // Every sort arrow starts hidden and is stretched to fill its place.
    for (Image &arrow : imgSort) {
        arrow.setStretch(true);
        arrow.setVisible(false);
    }

    ColumnHeaderCollection &columns = mlstDisplay.ColumnHeaders();
    // Each column gets an empty caption. The headers are hidden below, so the sort panels placed
    // above the list stand in for them.
    for (double dWidth : ColumnWidths)
        columns.Add(QString(), dWidth);
    mlstDisplay.setHideColumnHeaders(true);
    mlstDisplay.setFullRowSelect(true);
    // With HideSelection off, the chosen run stays highlighted while the Up and Down buttons have
    // the focus.
    mlstDisplay.setHideSelection(false);
}
