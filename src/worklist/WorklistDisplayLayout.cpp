/*
 * Places the worklist display's controls from a table of twip rectangles, tags each command button
 * with its picture key, and sets fonts, alignments and first visibility. The list gets one column
 * per entry of ColumnWidths. Columns that have a sort panel get that panel and a sort arrow placed
 * along the list's top edge, so the panels stand in for the hidden column headers. The cup-number,
 * file and wait panels all start hidden.
 */
#include "worklist/frmWorklistDisplay.h"

#include "session/ScreenDesign.h"

// The screen's design: where each control sits (twips, relative to its container), its fonts
// and colours, the list's columns and the pictures.

namespace {

// The sort panels are 375 twips tall, and the list starts at 405, leaving a 30-twip gap below
// them.
constexpr double HeaderHeight = 375;
constexpr double ListTop = 405;
constexpr double ListWidth = 14010;
constexpr double ListHeight = 5415;
constexpr double CommandWidth = 2775;
constexpr double CommandHeight = 1095;
// The step is a button width plus a 240-twip gap: 2775 + 240 = 3015. The fifth button of a row
// therefore starts at 120 + 4 × 3015 = 12180 and ends at 14955.
constexpr double CommandStep = 3015;
constexpr double FirstRowTop = 6360;
// The second row starts 1200 below the first: a 1095-tall button plus a 105-twip gap.
constexpr double SecondRowTop = 7560;
constexpr double FileListWidth = 4935;

// Each row gives a control's name, then its left, top, width and height. The controls after each
// SSpnl panel are measured from that panel's corner.
const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 0, 15015, 855},
    {"FraContainer", -1, 0, 840, 15255, 8895},
    {"SScmdUp", -1, 14250, 1680, 915, 1455},
    {"SScmdDown", -1, 14250, 3480, 915, 1455},
    {"lblLISTest", -1, 120, 5880, 14010, 285},
    {"SScmdAddNew", -1, 120, FirstRowTop, CommandWidth, CommandHeight},
    {"SScmdEdit", -1, 120 + CommandStep, FirstRowTop, CommandWidth, CommandHeight},
    {"SScmdDelete", -1, 120 + 2 * CommandStep, FirstRowTop, CommandWidth, CommandHeight},
    {"SScmdUpdate", -1, 120 + 3 * CommandStep, FirstRowTop, CommandWidth, CommandHeight},
    {"SScmdClose", -1, 120 + 4 * CommandStep, FirstRowTop, CommandWidth, CommandHeight},
    {"SScmdSave", -1, 120, SecondRowTop, CommandWidth, CommandHeight},
    {"SScmdImport", -1, 120 + CommandStep, SecondRowTop, CommandWidth, CommandHeight},
    {"SScmdPrint", -1, 120 + 2 * CommandStep, SecondRowTop, CommandWidth, CommandHeight},
    {"SScmdAutoNumber", -1, 120 + 3 * CommandStep, SecondRowTop, CommandWidth, CommandHeight},
    {"SScmdEjectUSB", -1, 120 + 4 * CommandStep, SecondRowTop, CommandWidth, CommandHeight},

    {"SSpnlCupNumber", -1, 4800, 3000, 5655, 2415},
    {"lblCupNumber", -1, 240, 240, 3615, 855},
    {"txtCupNumber", -1, 4080, 360, 1215, 495},
    {"SScmdOK", -1, 600, 1320, 2055, 735},
    {"SScmdCancel", -1, 3000, 1320, 2055, 735},

    {"SSpnlImportExport", -1, 2520, 1200, 10215, 8175},
    {"lblImportExport", -1, 240, 120, 9735, 495},
    {"lblDriveList", -1, 240, 840, 2295, 375},
    {"drvList", -1, 2640, 840, FileListWidth, 375},
    {"lblDirectoryList", -1, 240, 1440, 2295, 375},
    {"DirList", -1, 2640, 1440, FileListWidth, 2175},
    {"lblFileList", -1, 240, 3840, 2295, 375},
    {"FilList", -1, 2640, 3840, FileListWidth, 2175},
    {"lblFileName", -1, 240, 6240, 2295, 375},
    {"txtFileName", -1, 2640, 6240, FileListWidth, 375},
    {"SScmdOpenSave", -1, 2640, 7080, 2295, 735},
    {"SScmdCancelOpenSave", -1, 5280, 7080, 2295, 735},
    {"SSpnlWait", -1, 4620, 4680, 6015, 1215},
};

// Tags of the command buttons: the keys of their pictures.
const ButtonPicture Pictures[] = {
    {"SScmdAddNew", "Add"},     {"SScmdEdit", "Edit"},   {"SScmdDelete", "Delete"},
    {"SScmdUpdate", "Update"},  {"SScmdClose", "Close"}, {"SScmdSave", "Save"},
    {"SScmdImport", "Import"},  {"SScmdPrint", "Print"}, {"SScmdAutoNumber", "AutoNumber"},
    {"SScmdEjectUSB", "Eject"}, {"SScmdUp", "Up"},       {"SScmdDown", "Down"},
};

// The list's columns: width in twips; the header panel of each stands over it.
constexpr double ColumnWidths[] = {1200, 1000, 3340, 3200, 935, 895, 1475, 1700, 0, 0};
// The panel over TimeSortColumn takes this width instead of its column's width.
constexpr double TimePanelWidth = 1290;

// Used for the screen's captions and for the cup-number label's text.
constexpr OleColor CaptionColor = 0x800000;

} // namespace

void frmWorklistDisplay::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    TagButtonPictures(*this, Pictures, imgListMain, "worklist");
    // This gives every row the "Dummy" small icon that WorklistDisplayRows::SmallIcon returns.
    imgListDummy.Add(QStringLiteral("Dummy"), QStringLiteral("worklist/row.png"));

    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    FraContainer.setBorderStyle(0);
    FraContainer.setCaption(QString());

    ColumnHeaderCollection &columns = mlstDisplay.ColumnHeaders();
    double dLeft = 120;
    // Every width adds a list column, and the two zero widths add columns that take no room. With
    // panels on the first columns, the first panel starts at 120 and is 1200 wide, the second at
    // 1320 and 1000 wide, and the third at 2320.
    for (qint16 column = 0; column < qint16(std::size(ColumnWidths)); ++column) {
        columns.Add(QString(), ColumnWidths[column]);
        if (!SSpnlSortChoice.Exists(column))
            continue;
        const double dWidth = column == TimeSortColumn ? TimePanelWidth : ColumnWidths[column];
        SSPanel &panel = SSpnlSortChoice[column];
        panel.Move(dLeft, 0, dWidth, HeaderHeight);
        panel.setAlignment(ssLeftMiddle);
        SetDesignFont(panel.Font(), "Arial", 9.75);
        Image &arrow = imgSort[column];
        // The arrow is a 240-twip square set 300 in from the panel's right edge; in a 1200-wide
        // panel it starts at 900. It starts hidden and tagged "Down".
        arrow.Move(dWidth - 300, 60, 240, 240);
        arrow.setStretch(true);
        arrow.setVisible(false);
        arrow.setTag(QStringLiteral("Down"));
        dLeft += ColumnWidths[column];
    }
    mlstDisplay.Move(120, ListTop, ListWidth, ListHeight);
    // The list's own headers are hidden because the sort panels stand in for them. Keeping the
    // selection shown leaves the chosen row marked when the focus moves to a button.
    mlstDisplay.setHideColumnHeaders(true);
    mlstDisplay.setFullRowSelect(true);
    mlstDisplay.setHideSelection(false);
    SetDesignFont(mlstDisplay.Font(), "Arial", 12, false);
    mlstDisplay.setSmallIcons(&imgListDummy);

    lblLISTest.setAutoSize(true);
    lblLISTest.setBackStyle(0);
    lblLISTest.setVisible(false);

    lblCupNumber.setWordWrap(true);
    lblCupNumber.setForeColor(CaptionColor);
    txtCupNumber.setAlignment(vbRightJustify);
    // Three characters at most, right-aligned, since the box takes a cup number.
    txtCupNumber.setMaxLength(3);
    SSpnlCupNumber.setVisible(false);

    SetDesignFont(lblImportExport.Font(), "Arial", 15.75);
    lblImportExport.setAlignment(vbCenter);
    for (Label *label : {&lblDriveList, &lblDirectoryList, &lblFileList, &lblFileName})
        label->setAlignment(vbRightJustify);
    // The file list shows only .txt files.
    FilList.setPattern(QStringLiteral("*.txt"));
    SSpnlImportExport.setVisible(false);
    SetDesignFont(SSpnlWait.Font(), "Arial", 15.75);
    SSpnlWait.setBevelWidth(3);
    SSpnlWait.setVisible(false);
}
