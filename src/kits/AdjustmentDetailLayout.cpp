/*
 * Holds the detail sheet's design as tables and applies them. LayOutControls first places the
 * controls listed in Places through ApplyScreenDesign. It then computes the two replicate tables
 * from Tables, CellOffsets and HeadOffsets, sets colours and fonts, clears the frame captions and
 * loads the button pictures. LoadStrings sets every caption in Captions through DialogText and
 * builds three texts kept in members, all inside PassOnAs under this type's name.
 */
#include "kits/frmAdjustmentDetail.h"

#include "dialogs/DialogTexts.h"
#include "session/HandlerTrail.h"
#include "session/ScreenDesign.h"

// The detail sheet's design: places (twips, relative to the container), fonts, colours and
// captions.

namespace {

// One text row is 315 twips high; most label entries in Places and every cell of the replicate
// tables use it.
constexpr double RowHeight = 315;

// Each entry reads as control name, array index (-1 for a control outside an array), then left,
// top, width and height, the same order the Move calls below use.
const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 0, 15135, 855},
    {"SScmdPrint", -1, 240, 3840, 1575, 1095},
    {"SScmdClose", -1, 240, 6000, 1575, 1095},
    {"fraLogDetail", -1, 2040, 840, 12615, 9015},
    {"lblCaption", 26, 240, 240, 1900, RowHeight},
    {"lblLabName", -1, 2160, 240, 4700, RowHeight},
    {"lblCaption", 27, 6960, 240, 2800, RowHeight},
    {"lblInstrumentNumber", -1, 9840, 240, 2600, RowHeight},
    {"lblCaption", 1, 240, 600, 1900, RowHeight},
    {"lblTestCode", -1, 2160, 600, 4700, RowHeight},
    {"lblCaption", 0, 6960, 600, 2800, RowHeight},
    {"lblAdjID", -1, 9840, 600, 2600, RowHeight},
    {"lblCaption", 2, 240, 960, 1900, RowHeight},
    {"lblKitLot", -1, 2160, 960, 4700, RowHeight},
    {"lblCaption", 3, 6960, 960, 2800, RowHeight},
    {"lblDateOfAdjustment", -1, 9840, 960, 2600, RowHeight},
    {"fra2ptSlope", -1, 240, 1320, 7815, 1695},
    {"lblSlope", -1, 120, 240, 4200, RowHeight},
    {"lblSlopeNum", -1, 4440, 240, 1600, RowHeight},
    // A range of slopes in the tens of thousands ("10800.00 - 13200.00") needs about 2100
    // twips: the ranges reach to the N columns, which stand at the frame's right edge, or to the
    // edge itself.
    {"lblInstSlopeRange", -1, 120, 600, 4200, RowHeight},
    {"lblInstSlopeRangeData", -1, 4440, 600, 2400, RowHeight},
    {"lblInstNumDataPoints", -1, 6900, 600, 300, RowHeight},
    {"lblInstNumDataPointsData", -1, 7200, 600, 540, RowHeight},
    {"lblPrevSlopeRange", -1, 120, 960, 4200, RowHeight},
    {"lblPrevSlopeRangeData", -1, 4440, 960, 3255, RowHeight},
    {"lblAvgSlope", -1, 120, 1320, 4200, RowHeight},
    {"lblAvgSlopeData", -1, 4440, 1320, 2400, RowHeight},
    {"lblAssayNumDataPoints", -1, 6900, 1320, 300, RowHeight},
    {"lblAssayNumDataPointsData", -1, 7200, 1320, 540, RowHeight},
    {"fra2ptIntercept", -1, 8160, 1320, 3735, 1695},
    {"lblIntercept", -1, 120, 240, 3500, RowHeight},
    {"lblInterceptNum", -1, 120, 600, 3500, RowHeight},
    {"lblInterceptGuide", -1, 120, 960, 3500, RowHeight},
    {"lblInterceptGuideData", -1, 120, 1320, 3500, RowHeight},
    {"fra1ptSlope", -1, 240, 1320, 5175, 1695},
    {"lblAdjIndex", -1, 120, 360, 3400, RowHeight},
    {"lblAdjIndexData", -1, 3600, 360, 1500, RowHeight},
    {"lblPrevIndex", -1, 120, 1200, 3400, RowHeight},
    {"lblPrevIndexData", -1, 3600, 1200, 1500, RowHeight},
    {"lblAdjustor", 0, 240, 3120, 3100, RowHeight},
    {"lblLowAdjustor", 0, 3480, 3120, 2000, RowHeight},
    {"lblCalibrationStatus", -1, 120, 8280, 10965, 375},
    {"lblKitStatus", -1, 120, 8640, 10965, 375},
    {"fraHighAdjustor", -1, 2160, 6600, 12135, 2535},
    {"lblAdjustor", 1, 120, 0, 3100, RowHeight},
    {"lblHighAdjustor", 0, 3360, 0, 2000, RowHeight},
};

// The two replicate tables: where each starts in its container and its column positions.
struct Table
{
    const char *prefix;     // "Low" or "High"
    qint16 heads[5];        // the captions of test code, CPS, lot, date, time
    qint16 firstRowCaption; // replicates 1 to 4
    qint16 meanCaption;
    qint16 cvCaption;
    double left;  // of the row captions
    double top;   // of the column heads
    double meanX; // of the mean value
    double cvX;   // of the CV value
    double omitX; // of the omitted line
};

// Worked through for the Low row: the replicate captions are lblCaption 9 to 12, replicate row 2
// lies at 3480 + 360 × 2 = 4200, and its test code cell starts at 720 + 1560 = 2280. The High row
// uses captions 22 to 25, counted from its own top of 360.
constexpr Table Tables[] = {
    {"Low", {8, 4, 5, 7, 6}, 9, 13, 14, 720, 3480, 2640, 5160, 6600},
    {"High", {21, 17, 18, 20, 19}, 22, 16, 15, 600, 360, 2640, 5040, 6480},
};

// Cell columns (test code, CPS, lot, date, time) relative to the row captions' left.
constexpr double CellOffsets[] = {1560, 3720, 5820, 6960, 9120};
// Heads stand where their cells do, except the date head, which is 360 twips right of the date
// cells (7320 against 6960).
constexpr double HeadOffsets[] = {1560, 3720, 5820, 7320, 9120};

// Each entry reads as control name, array index, then the text number passed to DialogText. The
// low and high tables take the same text numbers for matching captions; for example, heads 8 and
// 21 both take 540.
const CaptionText Captions[] = {
    {"lblTitle", -1, 50},
    {"lblCaption", 26, 294},
    {"lblCaption", 27, 270},
    {"lblCaption", 1, 540},
    {"lblCaption", 0, 52},
    {"lblCaption", 2, 287},
    {"lblCaption", 3, 165},
    {"lblAdjustor", 0, 321},
    {"lblAdjustor", 1, 252},
    {"lblSlope", -1, 518},
    {"lblIntercept", -1, 274},
    {"SScmdPrint", -1, 421},
    {"SScmdClose", -1, 112},
    {"lblAdjIndex", -1, 53},
    {"lblInstSlopeRange", -1, 1458},
    {"lblInstNumDataPoints", -1, 1463},
    {"lblAssayNumDataPoints", -1, 1463},
    {"lblInterceptGuide", -1, 1461},
    // The replicate tables: rows 1 to 4, test code, CPS, lot, date, time, mean CPS, CV.
    {"lblCaption", 9, 14},
    {"lblCaption", 10, 18},
    {"lblCaption", 11, 20},
    {"lblCaption", 12, 22},
    {"lblCaption", 22, 14},
    {"lblCaption", 23, 18},
    {"lblCaption", 24, 20},
    {"lblCaption", 25, 22},
    {"lblCaption", 8, 540},
    {"lblCaption", 21, 540},
    {"lblCaption", 4, 146},
    {"lblCaption", 17, 146},
    {"lblCaption", 5, 317},
    {"lblCaption", 18, 317},
    {"lblCaption", 7, 1257},
    {"lblCaption", 20, 1257},
    {"lblCaption", 6, 1258},
    {"lblCaption", 19, 1258},
    {"lblCaption", 13, 332},
    {"lblCaption", 16, 332},
    {"lblCaption", 14, 154},
    {"lblCaption", 15, 154},
};

// Texts that LoadStrings keeps in members instead of setting them as captions: the average-slope
// text, and the start and end texts of the previous slope range and of the previous index.
constexpr qint32 AvgSlopeText = 1460;
constexpr qint32 PrevSlopeText = 1459;
constexpr qint32 PrevSlopeEndText = 1462;
constexpr qint32 PrevIndexText = 1464;
constexpr qint32 PrevIndexEndText = 1465;

constexpr OleColor CaptionColor = 0x800000;
constexpr OleColor ValueColor = 0;
// Only the omitted line of each table takes this colour.
constexpr OleColor OmittedColor = 0xFF;
// The column heads sit at a table's top, replicates 1 to 4 sit one to four steps below, and the
// mean and CV line sits five steps below: 3480 + 360 × 5 = 5280 in the low table.
constexpr double TableRowStep = 360;
constexpr double CellWidth = 1700;

} // namespace

void frmAdjustmentDetail::LayOutControls()
{
    // This runs before the table code and the colour settings below, so those settle the final
    // places and colours of the labels they touch.
    ApplyScreenDesign(*this, Places, CaptionColor);
    for (const Table &table : Tables) {
        // The high table is recognised by its prefix, and bHigh then picks the high row cells and
        // the lblHighAdjustor lines.
        const bool bHigh = QLatin1String(table.prefix) == QLatin1String("High");
        for (qsizetype column = 0; column < 5; ++column) {
            Label &head = lblCaption[table.heads[column]];
            head.Move(table.left + HeadOffsets[column], table.top, CellWidth, RowHeight);
            head.Font().setUnderline(true);
        }
        for (qint16 row = 0; row < 4; ++row) {
            const double top = table.top + TableRowStep * (row + 1);
            lblCaption[qint16(table.firstRowCaption + row)].Move(table.left, top, 1500, RowHeight);
            // Position 2 of this list is the date cell, which is centred below.
            const QList<Label *> cells = RowCells(bHigh, row);
            // RowCells gives CPS, lot, date, time, test code.
            const double offsets[] = {CellOffsets[1], CellOffsets[2], CellOffsets[3],
                                      CellOffsets[4], CellOffsets[0]};
            // The offsets array reorders CellOffsets into RowCells' order so that each cell lands
            // in its column; for example, the test code cell, last in the list, takes
            // CellOffsets[0].
            for (qsizetype i = 0; i < cells.size(); ++i) {
                cells[i]->Move(table.left + offsets[i], top, CellWidth, RowHeight);
                cells[i]->setForeColor(ValueColor);
            }
            cells[2]->setAlignment(vbCenter);
        }
        const double summaryTop = table.top + TableRowStep * 5;
        ControlArray<Label> &lines = bHigh ? lblHighAdjustor : lblLowAdjustor;
        // The mean caption stands 480 twips left of the row captions (720 - 480 = 240 in the low
        // table). The CV caption follows 1560 twips past the mean value, at 2640 + 1560 = 4200 in
        // both tables.
        lblCaption[table.meanCaption].Move(table.left - 480, summaryTop, 1500, RowHeight);
        lines[1].Move(table.meanX, summaryTop, 1500, RowHeight);
        lblCaption[table.cvCaption].Move(table.meanX + 1560, summaryTop, 900, RowHeight);
        lines[2].Move(table.cvX, summaryTop, 1300, RowHeight);
        lines[3].Move(table.omitX, summaryTop, 5000, RowHeight);
        lines[3].setForeColor(OmittedColor);
        SetDesignFont(lines[3].Font(), "Arial", 9, false);
        lines[3].Font().setItalic(true);
        // The loop stops before index 3, so the omitted line keeps OmittedColor.
        for (qsizetype i = 0; i < 3; ++i)
            lines[qint16(i)].setForeColor(ValueColor);
    }

    // The labels that show data get ValueColor after ApplyScreenDesign has run with CaptionColor,
    // and the two status labels among them also get an italic Arial font below.
    for (Label *value : {&lblLabName, &lblInstrumentNumber, &lblTestCode, &lblAdjID, &lblKitLot,
                         &lblDateOfAdjustment, &lblSlopeNum, &lblInstSlopeRangeData,
                         &lblInstNumDataPointsData, &lblPrevSlopeRangeData, &lblAvgSlopeData,
                         &lblAssayNumDataPointsData, &lblInterceptNum, &lblInterceptGuideData,
                         &lblAdjIndexData, &lblPrevIndexData, &lblCalibrationStatus, &lblKitStatus})
        value->setForeColor(ValueColor);
    for (Label *status : {&lblCalibrationStatus, &lblKitStatus}) {
        SetDesignFont(status->Font(), "Arial", 11.25);
        status->Font().setItalic(true);
    }
    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    // The frames only group controls, so their captions are emptied.
    for (Frame *frame :
         {&fraLogDetail, &fra2ptSlope, &fra2ptIntercept, &fra1ptSlope, &fraHighAdjustor})
        frame->setCaption(QString());
    // The high table only groups its controls, like the low table on the form: a border would
    // run through its title.
    fraHighAdjustor.setBorderStyle(0);
    // The tags equal the keys of the two pictures added to imglstAdjustment right after.
    SScmdPrint.setTag(QStringLiteral("Print"));
    SScmdClose.setTag(QStringLiteral("Close"));
    imglstAdjustment.Add(QStringLiteral("Print"), QStringLiteral("worklist/Print.png"));
    imglstAdjustment.Add(QStringLiteral("Close"), QStringLiteral("worklist/Close.png"));
}

void frmAdjustmentDetail::LoadStrings()
{
    PassOnAs(
        QStringLiteral("frmAdjustmentDetail"), "LoadStrings",
        [this] {
            // The three texts are emptied first, so if ApplyCaptions or a DialogText call fails,
            // they hold no text from an earlier load.
            m_sAvgSlope.clear();
            m_sPrevSlopeRange.clear();
            m_sPrevIndex.clear();
            ApplyCaptions(*this, Captions, &DialogText);
            m_sAvgSlope = DialogText(AvgSlopeText);
            // The start and end texts are joined around the marker " XXX ", with one space on each
            // side.
            m_sPrevSlopeRange =
                DialogText(PrevSlopeText) + QStringLiteral(" XXX ") + DialogText(PrevSlopeEndText);
            m_sPrevIndex =
                DialogText(PrevIndexText) + QStringLiteral(" XXX ") + DialogText(PrevIndexEndText);
        },
        [] {});
}
