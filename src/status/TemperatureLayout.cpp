/*
 * Lays out the temperature screen from fixed tables and writes its captions. DesignControls first
 * hands the Places table and the caption colour to ApplyScreenDesign, then styles the header
 * labels. It places the five zone rows and the three count rows by walking the ZoneRows and
 * CountRows tables of member pointers, one loop per table. LoadStrings writes the Captions table's
 * texts through DialogText.
 */
#include "status/frmTemperature.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "session/HandlerTrail.h"
#include "session/ScreenDesign.h"

// The temperature screen's design: places in twips (inside the frame but for the title and the
// Print button), fonts, colours and captions.

namespace {

// Used for the design's caption colour and again as the border colour of both degree circles.
constexpr OleColor CaptionBlue = 0x800000;
constexpr double RowHeight = 375;
// Rows start 480 twips apart, so with RowHeight 375 each row leaves a 105-twip gap, e.g. 2040 +
// 375 = 2415, then the next row at 2520; the zone loop reads exactly five entries.
constexpr double ZoneTops[] = {2040, 2520, 3000, 3480, 3960};
// Same 480-twip step as the zones; the count loop reads exactly three entries.
constexpr double CountTops[] = {5400, 5880, 6360};

// Each entry holds a control name, an array index (-1 for a control that is not an array), then
// left, top, width and height.
const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 120, 15135, 975},
    {"fraTemps", 0, 240, 1200, 14895, 8535},
    {"lblTimeReadLabel", -1, 2280, 615, 5295, 420},
    {"lblTimeReadValue", -1, 7800, 600, 2055, 435},
    {"lblLatestTemps", -1, 45, 1440, 4815, RowHeight},
    {"lblNormalTemps", -1, 6285, 1320, 2295, 615},
    {"lblAverageTemps", -1, 8760, 1440, 4815, RowHeight},
    {"shpCentiGrade", 0, 5160, 1485, 105, 105},
    {"shpCentiGrade", 1, 13800, 1485, 105, 105},
    {"lblCentigrade", 0, 5280, 1440, 300, RowHeight},
    {"lblCentigrade", 1, 13920, 1440, 300, RowHeight},
    {"lblLatestPMTCounts", -1, 4800, 4800, 4560, RowHeight},
    {"SScmdClose", -1, 5040, 7080, 2055, 1095},
    {"SScmdPrint", -1, 7920, 8280, 2055, 1095},
};

// A zone row: its caption, value and range labels.
struct ZoneRow
{
    // Index 0 is the caption in the latest-readings column and index 1 the caption in the average
    // column; values follows the same indexing.
    ControlArray<Label> frmTemperature::*labels;
    ControlArray<Label> frmTemperature::*values;
    // A single label per zone, shown between the two columns.
    Label frmTemperature::*range;
};
// Order matters: the row number picks both the ZoneTops entry and the lblEqualSign indices, so
// entry 4 is the one whose caption starts further left.
const ZoneRow ZoneRows[] = {
    {&frmTemperature::lblReagentTempsLabel, &frmTemperature::lblReagentTempsValue,
     &frmTemperature::lblNormalReagentTemps},
    {&frmTemperature::lblLuminometerTempsLabel, &frmTemperature::lblLuminometerTempsValue,
     &frmTemperature::lblNormalLuminometerTemps},
    {&frmTemperature::lblMainTempsLabel, &frmTemperature::lblMainTempsValue,
     &frmTemperature::lblNormalMainTemps},
    {&frmTemperature::lblSystemTempsLabel, &frmTemperature::lblSystemTempsValue,
     &frmTemperature::lblNormalSystemTemps},
    {&frmTemperature::lblElecTempsLabel, &frmTemperature::lblElecTempsValue,
     &frmTemperature::lblNormalElecTemps},
};

// One count row: its caption label and its value label, addressed through member pointers like
// ZoneRow.
struct CountRow
{
    Label frmTemperature::*label;
    Label frmTemperature::*value;
};
const CountRow CountRows[] = {
    {&frmTemperature::lblAverageCountsLabel, &frmTemperature::lblAverageCountsValue},
    {&frmTemperature::lblDecisionCountsLabel, &frmTemperature::lblDecisionCountsValue},
    {&frmTemperature::lblDarkCountsLabel, &frmTemperature::lblDarkCountsValue},
};

// Each zone caption is listed twice, for indices 0 and 1, so both columns show the same text
// number.
const CaptionText Captions[] = {
    {"lblTitle", -1, 1271},
    {"lblTimeReadLabel", -1, 1272},
    {"lblLatestTemps", -1, 1273},
    {"lblNormalTemps", -1, 1274},
    {"lblAverageTemps", -1, 1275},
    {"lblReagentTempsLabel", 0, 1277},
    {"lblReagentTempsLabel", 1, 1277},
    {"lblNormalReagentTemps", -1, 1278},
    {"lblLuminometerTempsLabel", 0, 1279},
    {"lblLuminometerTempsLabel", 1, 1279},
    {"lblNormalLuminometerTemps", -1, 1280},
    {"lblMainTempsLabel", 0, 1281},
    {"lblMainTempsLabel", 1, 1281},
    {"lblNormalMainTemps", -1, 1282},
    {"lblSystemTempsLabel", 0, 1283},
    {"lblSystemTempsLabel", 1, 1283},
    {"lblNormalSystemTemps", -1, 1284},
    {"lblElecTempsLabel", 0, 1285},
    {"lblElecTempsLabel", 1, 1285},
    {"lblNormalElecTemps", -1, 1286},
    {"lblLatestPMTCounts", -1, 1287},
    {"lblAverageCountsLabel", -1, 1288},
    {"lblDecisionCountsLabel", -1, 1289},
    {"lblDarkCountsLabel", -1, 1290},
    {"SScmdClose", -1, 112},
    {"SScmdPrint", -1, 1160},
};

} // namespace

void frmTemperature::DesignControls()
{
    // Runs first, so the styling and Move calls after it override whatever the table set for the
    // same controls.
    ApplyScreenDesign(*this, Places, CaptionBlue);
    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    // The frame shows no caption of its own; the screen title is lblTitle.
    fraTemps.setCaption(QString());
    for (Label *time : {&lblTimeReadLabel, &lblTimeReadValue})
        SetDesignFont(time->Font(), "Arial", 15.75);
    lblTimeReadLabel.setAlignment(vbRightJustify);
    lblTimeReadValue.setAlignment(vbCenter);
    lblTimeReadValue.setBorderStyle(1);
    lblTimeReadValue.setBackStyle(vbOpaque);
    lblTimeReadValue.setBackColor(vbWindowBackground);
    lblTimeReadValue.setForeColor(vbWindowText);
    lblLatestTemps.setAlignment(vbRightJustify);
    lblAverageTemps.setAlignment(vbRightJustify);
    lblNormalTemps.setAlignment(vbCenter);
    lblNormalTemps.setWordWrap(true);
    lblLatestPMTCounts.setAlignment(vbCenter);
    // Both circles carry the same style; each sits just left of a "C" label in the header row
    // (5160 before 5280, 13800 before 13920).
    for (Shape &degree : shpCentiGrade) {
        degree.setShapeType(vbShapeCircle);
        degree.setBorderWidth(2);
        degree.setBorderColor(CaptionBlue);
    }
    for (Label &unit : lblCentigrade)
        unit.setCaption(QStringLiteral("C"));

    // The bound 5 must match the lengths of ZoneRows and ZoneTops.
    for (qint16 row = 0; row < 5; ++row) {
        const ZoneRow &zone = ZoneRows[row];
        const double top = ZoneTops[row];
        Label &latestCaption = (this->*zone.labels)[0];
        // Keeps every caption's right edge at 4815, e.g. row 0 gets left 165 and width 4650, row 4
        // gets left 120 and width 4695; with right justification the caption texts end flush.
        const double captionLeft = row == 4 ? 120 : 165;
        latestCaption.Move(captionLeft, top, 4815 - captionLeft, RowHeight);
        Label &averageCaption = (this->*zone.labels)[1];
        averageCaption.Move(8400, top, 5055, RowHeight);
        for (Label *caption : {&latestCaption, &averageCaption})
            caption->setAlignment(vbRightJustify);
        (this->*zone.values)[0].Move(5400, top, 600, RowHeight);
        (this->*zone.values)[1].Move(13920, top, 600, RowHeight);
        Label &range = this->*zone.range;
        range.Move(6525, top, 1575, RowHeight);
        range.setAlignment(vbCenter);
        // lblEqualSign is shared by all rows: indices 0..4 belong to the latest column, 5..9 to
        // the average column and 10..12 to the counts, so the array needs at least 13 elements.
        lblEqualSign[row].Move(5160, top, 240, RowHeight);
        lblEqualSign[row + 5].Move(13680, top, 240, RowHeight);
        for (Label *value : {&(this->*zone.values)[0], &(this->*zone.values)[1], &range})
            value->setForeColor(vbBlack);
    }
    // The bound 3 must match the lengths of CountRows and CountTops.
    for (qint16 row = 0; row < 3; ++row) {
        const CountRow &count = CountRows[row];
        const double top = CountTops[row];
        Label &caption = this->*count.label;
        caption.Move(3360, top, 4800, RowHeight);
        caption.setAlignment(vbRightJustify);
        lblEqualSign[row + 10].Move(8258, top, 240, RowHeight);
        Label &value = this->*count.value;
        value.Move(8378, top, 1215, RowHeight);
        value.setAlignment(vbRightJustify);
        value.setForeColor(vbBlack);
    }
    // Runs after both loops and sets "=" on every element of the array, including any the loops
    // did not place.
    for (Label &sign : lblEqualSign)
        sign.setCaption(QStringLiteral("="));
    // The tags equal the "Close" and "Print" keys added to imgListTemps below; "Update" has no
    // button here.
    SScmdClose.setTag(QStringLiteral("Close"));
    SScmdPrint.setTag(QStringLiteral("Print"));
    imgListTemps.Add(QStringLiteral("Close"), QStringLiteral("worklist/Close.png"));
    imgListTemps.Add(QStringLiteral("Update"), QStringLiteral("worklist/Update.png"));
    imgListTemps.Add(QStringLiteral("Print"), QStringLiteral("worklist/Print.png"));
}

void frmTemperature::LoadStrings()
{
    // ApplyCaptions looks up each Captions entry's number through DialogText; PassOnAs takes the
    // screen and procedure names, the same pair ReportedAs takes elsewhere.
    PassOnAs(
        QStringLiteral("frmTemperature"), "LoadStrings",
        [this] { ApplyCaptions(*this, Captions, &DialogText); }, [] {});
}
