/*
 * Sets the reagent screen's design-time look: fixed places for the form's own controls, a grid of
 * reagent panels four to a row with their labels, and the rows and two kit columns of the
 * extra-info panel. Table-driven parts pair a control, by name or member pointer, with its
 * rectangle. DesignLabel gives every label the same base style, which later lines then override.
 * LoadStrings fills captions from text numbers, including each panel's position, status and
 * tests-left labels.
 */
#include "status/frmReagents.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "session/HandlerTrail.h"
#include "session/ScreenDesign.h"

// The reagent screen's design: places in twips, fonts, colours and captions.

namespace {

constexpr OleColor CaptionBlue = 0x800000;
constexpr OleColor ExtraInfoGreen = 0xC0FFC0;
constexpr OleColor SystemMenu = 0x80000004;
constexpr qint32 ExtraInfoHelpContext = 69;
constexpr double PanelWidth = 3615;
constexpr double PanelHeight = 2655;

// Each entry names a control and its array index, -1 where the control is not an array member,
// followed by left, top, width and height in twips.
const ControlPlace Places[] = {
    {"lblReagents", -1, 2280, 120, 10695, 975},
    {"SScmdPrint", -1, 120, 120, 2055, 1095},
    {"SScmdClose", -1, 13080, 120, 2055, 1095},
    {"pnlExtraInfo", -1, 3000, 1320, 9135, 8535},
    {"lblExtraInfoTestName", -1, 1320, 360, 6435, 375},
    {"lblKit", 0, 4800, 840, 1905, 330},
    {"lblKit", 1, 6840, 840, 2025, 330},
    {"lblExtraInfoPosition", -1, 5400, 6240, 1425, 315},
    {"lblExtraInfoErrorMessages", -1, 1440, 6600, 6450, 795},
    {"SScmdCloseExtraInfo", -1, 3840, 7560, 1695, 615},
};

// Places inside each reagent panel: left, top, width, height.
struct PanelPlace
{
    ControlArray<Label> frmReagents::*labels;
    double left;
    double top;
    double width;
    double height;
    qint16 alignment;
};
// Offsets are inside the panel, so every panel reuses the same rectangles; the tests-left and
// position rows split into a right-aligned caption ending at 2175 and a left-aligned value from
// 2400.
const PanelPlace PanelPlaces[] = {
    {&frmReagents::lblName, 0, 240, PanelWidth, 375, vbCenter},
    {&frmReagents::lblReagentLot, 0, 720, PanelWidth, 255, vbCenter},
    {&frmReagents::lblStatus, 0, 1080, PanelWidth, 615, vbCenter},
    {&frmReagents::lblTestsLeftLabel, 600, 1800, 1575, 255, vbRightJustify},
    {&frmReagents::lblTestsLeftValue, 2400, 1800, 615, 255, vbLeftJustify},
    {&frmReagents::lblPositionLabel, 600, 2160, 1575, 255, vbRightJustify},
    {&frmReagents::lblPositionValue, 2400, 2160, 615, 255, vbLeftJustify},
};

// Rows of the extra-info panel: caption label and the value labels of both kit columns.
struct InfoRow
{
    qint16 caption; // lblInfoLabel index; 9 is lblKitStatus(9)
    ControlArray<Label> frmReagents::*values;
    double top;
};
// Listed top to bottom; the caption indices do not follow row order, so this table, not the index,
// decides each row's place.
const InfoRow InfoRows[] = {
    {0, &frmReagents::lblExtraInfoTestsLeft, 1200},
    {3, &frmReagents::lblExtraInfoKitLotNumber, 1680},
    {1, &frmReagents::lblExtraInfoReagentLotNumber, 2160},
    {2, &frmReagents::lblExtraInfoTestLotNumber, 2625},
    {4, &frmReagents::lblExtraInfoKitExpirationDate, 3225},
    {6, &frmReagents::lblExtraInfoLastAdjustmentDate, 3720},
    {7, &frmReagents::lblExtraInfoAdjustmentDueDate, 4200},
    {5, &frmReagents::lblExtraInfoDays, 4680},
    {9, &frmReagents::lblKitStatusInfo, 5160},
};
// Captions end at 4665 twips and so start at 240.
constexpr double InfoCaptionRight = 4665;
constexpr double InfoCaptionWidth = 4425;
constexpr double InfoRowHeight = 330;
// Same lefts and widths as the two lblKit headings in Places, so each value sits under its
// heading.
constexpr double KitColumnLefts[] = {4800, 6840};
constexpr double KitColumnWidths[] = {1905, 2025};
constexpr double KitStatusHeight = 915;

// lblInfoLabel 8 gets the same text number as PositionText, the position caption of every panel.
const CaptionText Captions[] = {
    {"lblReagents", -1, 1304}, {"lblKit", 0, 1315},
    {"lblKit", 1, 1316},       {"lblInfoLabel", 0, 1293},
    {"lblInfoLabel", 3, 1294}, {"lblInfoLabel", 1, 1295},
    {"lblInfoLabel", 2, 1296}, {"lblInfoLabel", 4, 1297},
    {"lblInfoLabel", 6, 1298}, {"lblInfoLabel", 7, 1299},
    {"lblInfoLabel", 5, 1300}, {"lblKitStatus", 9, 1301},
    {"lblInfoLabel", 8, 1302}, {"SScmdCloseExtraInfo", -1, 112},
    {"SScmdClose", -1, 112},   {"SScmdPrint", -1, 1160},
};
constexpr qint32 PositionText = 1302;
constexpr qint32 EmptyStatusText = 1126;
constexpr qint32 TestsLeftText = 1303;

// Sets the base font, so any other font must be set after this call, as DesignControls does for
// lblReagents and lblName.
void DesignLabel(Label &label, OleColor color)
{
    label.setBackStyle(vbTransparent);
    label.setForeColor(color);
    SetDesignFont(label.Font(), "Arial", 12);
}

} // namespace

void frmReagents::DesignControls()
{
    PlaceControls(*this, Places);
    DesignLabel(lblReagents, CaptionBlue);
    lblReagents.setAlignment(vbCenter);
    SetDesignFont(lblReagents.Font(), "Times New Roman", 36);
    SScmdPrint.setTag(QStringLiteral("Print"));
    SScmdClose.setTag(QStringLiteral("Close"));
    imgListReagents.Add(QStringLiteral("Close"), QStringLiteral("worklist/Close.png"));
    imgListReagents.Add(QStringLiteral("Print"), QStringLiteral("worklist/Print.png"));
    for (SSCommand *button : {&SScmdPrint, &SScmdClose, &SScmdCloseExtraInfo})
        SetDesignFont(button->Font(), "Arial", 12);

    for (SSPanel &panel : SSpnlReagent) {
        const qint16 index = panel.Index();
        // Four panels to a row: index 5 lands in column 1 of row 1 at (3960, 4200); the 3720 and
        // 2760 steps leave 105 twips between panels.
        panel.Move(240 + 3720 * (index % 4), 1440 + 2760 * (index / 4), PanelWidth, PanelHeight);
        panel.setBackColor(SystemMenu);
        panel.setForeColor(vbButtonText);
        for (const PanelPlace &place : PanelPlaces) {
            Label &label = (this->*place.labels)[index];
            label.Move(place.left, place.top, place.width, place.height);
            label.setAlignment(place.alignment);
            DesignLabel(label, vbButtonText);
        }
        SetDesignFont(lblName[index].Font(), "Arial", 14.25);
        lblStatus[index].setWordWrap(true);
        // The tests-left labels stay hidden until PaintOccupied finds a counted wedge.
        lblTestsLeftLabel[index].setVisible(false);
        lblTestsLeftValue[index].setVisible(false);
        // Numbers the panels from 1 until RefreshScreen sets the real positions.
        lblPositionValue[index].setCaption(QString::number(index + 1));
    }

    pnlExtraInfo.setBackColor(ExtraInfoGreen);
    pnlExtraInfo.setHelpContextID(ExtraInfoHelpContext);
    // Hidden until DisplayExtraInfo opens it.
    pnlExtraInfo.setVisible(false);
    DesignLabel(lblExtraInfoTestName, vbWindowText);
    // Comes after DesignLabel, which made the label transparent.
    lblExtraInfoTestName.setBackStyle(vbOpaque);
    lblExtraInfoTestName.setBackColor(vbWhite);
    lblExtraInfoTestName.setBorderStyle(1);
    lblExtraInfoTestName.setAlignment(vbCenter);
    for (Label &heading : lblKit) {
        DesignLabel(heading, CaptionBlue);
        heading.setAlignment(vbCenter);
    }
    for (const InfoRow &row : InfoRows) {
        // Index 9 is a caption from lblKitStatus, not from lblInfoLabel.
        Label &caption = row.caption == 9 ? lblKitStatus[9] : lblInfoLabel[row.caption];
        caption.Move(InfoCaptionRight - InfoCaptionWidth, row.top, InfoCaptionWidth, InfoRowHeight);
        caption.setAlignment(vbRightJustify);
        DesignLabel(caption, CaptionBlue);
        for (qint16 column = 0; column < 2; ++column) {
            Label &value = (this->*row.values)[column];
            // The kit status row alone gets the taller KitStatusHeight and word wrap.
            const bool bStatus = row.values == &frmReagents::lblKitStatusInfo;
            value.Move(KitColumnLefts[column], row.top, KitColumnWidths[column],
                       bStatus ? KitStatusHeight : InfoRowHeight);
            value.setAlignment(vbCenter);
            value.setWordWrap(bStatus);
            DesignLabel(value, vbBlack);
        }
    }
    // The position caption shares row 6240 with lblExtraInfoPosition and stays outside InfoRows
    // because that row has no kit columns; its right edge is at 4725.
    lblInfoLabel[8].Move(4725 - InfoCaptionWidth, 6240, InfoCaptionWidth, InfoRowHeight);
    lblInfoLabel[8].setAlignment(vbRightJustify);
    DesignLabel(lblInfoLabel[8], CaptionBlue);
    for (Line &line : linSeparate) {
        const double y = line.Index() == 0 ? 3120 : 6120;
        line.setX1(240);
        line.setX2(8520);
        line.setY1(y);
        line.setY2(y);
        line.setBorderWidth(2);
    }
    DesignLabel(lblExtraInfoPosition, vbBlack);
    lblExtraInfoPosition.setAlignment(vbCenter);
    DesignLabel(lblExtraInfoErrorMessages, vbWindowText);
    lblExtraInfoErrorMessages.setBackStyle(vbOpaque);
    lblExtraInfoErrorMessages.setBackColor(vbWindowBackground);
    lblExtraInfoErrorMessages.setBorderStyle(1);
    lblExtraInfoErrorMessages.setAlignment(vbCenter);
    lblExtraInfoErrorMessages.setWordWrap(true);
    // DisplayExtraInfo shows it with the clicked panel's status.
    lblExtraInfoErrorMessages.setVisible(false);
}

void frmReagents::LoadStrings()
{
    PassOnAs(
        QStringLiteral("frmReagents"), "LoadStrings",
        [this] {
            ApplyCaptions(*this, Captions, &DialogText);
            for (SSPanel &panel : SSpnlReagent) {
                const qint16 index = panel.Index();
                lblPositionLabel[index].setCaption(DialogText(PositionText));
                // Every panel starts with the empty-position text; PaintOccupied replaces it for
                // loaded positions.
                lblStatus[index].setCaption(DialogText(EmptyStatusText));
                lblTestsLeftLabel[index].setCaption(DialogText(TestsLeftText));
            }
        },
        [] {});
}
