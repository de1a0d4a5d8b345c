/*
 * Lays out the home screen in two calls. DesignControls places the fixed controls from Places,
 * sizes and colours the schematic's circles and labels, and places the load chain and luminometer
 * circles. It also builds the results list and the pop-up's eight rows. InitializeScreen then
 * moves the reagent and carousel circles to their HomeRules places and sets each number label over
 * its circle. The load chain and luminometer labels follow circles that only DesignControls
 * places, so DesignControls has to run first.
 */
#include "status/frmHome.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "session/HandlerTrail.h"
#include "session/ScreenDesign.h"
#include "status/HomeRules.h"
#include "status/ReagentCarouselPicture.h"

// The home screen's design: where each control sits (twips), fonts and colours, and the places
// of the positions on the schematic.

namespace {

// Diameter of each load chain, carousel and luminometer circle, and the width of the number label
// over it.
constexpr double TubeSize = 375;
constexpr double TubeLabelHeight = 255;
// The label starts this far below its circle's top, at 60 + 255 = 315 of the 375 circle, which
// leaves 60 at the bottom too.
constexpr double TubeLabelDrop = 60;
constexpr double ReagentSize = 555;
constexpr double ReagentLabelHeight = 330;
// A reagent number starts 150 below its circle's top and ends at 150 + 330 = 480 of the 555
// circle, 75 above its bottom.
constexpr double ReagentLabelDrop = 150;
// The four result headings share this top and height and end at 1920 + 495 = 2415, 15 below the
// top of lsvResults at 2400.
constexpr double ResultHeadingTop = 1920;
constexpr double ResultHeadingHeight = 495;
constexpr qint16 CircleBorderWidth = 2;
constexpr OleColor CaptionBlue = 0x800000;
constexpr OleColor MenuText = 0x80000007;
constexpr OleColor StatusLineRed = 0x0000C0;
// Added to the pop-up's width and its value column. The status line and the close button move
// right by half of it, 900, so the status line's left goes from 1320 to 2220.
constexpr double PopupWidening = 1800;

// The second field is -1 for a single control and the element index for lblTimeToResult's three
// elements. Those three have zero sizes here and are set to AutoSize below.
const ControlPlace Places[] = {
    {"lblReagentStatus", -1, 2640, 1800, 3855, 735},
    {"imgReagent", -1, 3660, 6450, 1845, 1845},
    {"lblReagentsImage", -1, 3660, 7080, 1815, 495},
    {"sspnlPMT", -1, 13560, 840, 570, 975},
    {"lblTimeToResult", 0, 945, 6480, 0, 0},
    {"lblTimeToResult", 1, 4185, 360, 0, 0},
    {"lblTimeToResult", 2, 8865, 6480, 0, 0},
    {"lblPacManMain", -1, 9120, 8760, 5775, 855},
    {"lblSampleCup", -1, 10200, ResultHeadingTop, 855, ResultHeadingHeight},
    {"lblAccession", -1, 11040, ResultHeadingTop, 1335, ResultHeadingHeight},
    {"lblResult", -1, 12360, ResultHeadingTop, 1695, ResultHeadingHeight},
    {"lblAssay", -1, 14040, ResultHeadingTop, 975, ResultHeadingHeight},
    {"lsvResults", -1, 10200, 2400, 4815, 4905},
    // The pop-up is wide enough for a whole accession (20 characters) and the 22 characters of a
    // name it shows; the status line and the close button keep its middle.
    {"pnlExtraInfo", -1, 1320, 1320, 6580 + PopupWidening, 4215},
    {"lblErrorInfo", -1, 1320 + PopupWidening / 2, 2760, 3615, 615},
    {"SScmdCloseExtraInfo", -1, 2160 + PopupWidening / 2, 3480, 1695, 615},
};

// The recent results' columns: width and alignment.
struct ResultColumn
{
    double width;
    qint16 alignment;
};
// Four columns for the four heading labels over the list; their widths add to 840 + 1200 + 1680 +
// 950 = 4670, within the list's 4815.
constexpr ResultColumn ResultColumns[] = {
    {840, lvwColumnLeft}, {1200, lvwColumnCenter}, {1680, lvwColumnCenter}, {950, lvwColumnCenter}};

// The pop-up's rows: caption labels end at 3495, values start at 3720.
constexpr double PopupRowTops[] = {240, 600, 960, 1320, 1680, 2040, 2400, 2760};
// Caption labels start at 3495 - 3255 = 240 and end at 3495.
constexpr double PopupCaptionWidth = 3255;
constexpr double PopupValueLeft = 3720;
// 2760 + 1800 = 4560, so a value ends at 3720 + 4560 = 8280, 100 inside the widened panel's 6580 +
// 1800 = 8380.
constexpr double PopupValueWidth = 2760 + PopupWidening;
// The rows stand 360 apart, so each leaves a 30 gap before the next; the eighth row ends at 2760 +
// 330 = 3090.
constexpr double PopupRowHeight = 330;

// Resizes to a square of `size` at the circle's present left and top, so a circle moved before
// this call stays where it is.
void DesignCircle(Shape &circle, double size)
{
    circle.setShapeType(vbShapeCircle);
    circle.setBorderWidth(CircleBorderWidth);
    circle.setBorderColor(vbBlack);
    circle.Move(circle.Left(), circle.Top(), size, size);
}

void DesignTubeLabel(Label &label, double width, double height, double fontSize)
{
    label.Move(label.Left(), label.Top(), width, height);
    label.setAlignment(vbCenter);
    label.setBackStyle(vbTransparent);
    SetDesignFont(label.Font(), "Arial", fontSize);
}

} // namespace

void frmHome::DesignControls()
{
    PlaceControls(*this, Places);

    lblReagentStatus.setBorderStyle(1);
    lblReagentStatus.setAlignment(vbCenter);
    lblReagentStatus.setBackStyle(vbTransparent);
    SetDesignFont(lblReagentStatus.Font(), "Arial", 14.25);
    for (Label &line : lblReagents) {
        const qint16 index = line.Index();
        // Indices 0 to 5 fill a column at 2640 and index 6 on a column at 4560, each stepping 360
        // down from 2520. Index 7 lands at left 4560, top 2520 + 360 = 2880.
        line.Move(index < 6 ? 2640 : 4560, 2520 + 360 * (index % 6), 1935, 390);
        line.setBorderStyle(1);
        line.setBackStyle(vbTransparent);
        line.setCaption(QLatin1Char(' ') + HomeRules::EmptyReagentLine(index + 1));
    }

    imgReagent.setStretch(true);
    imgReagent.setPicture(ReagentCarouselPicture());
    lblReagentsImage.setAlignment(vbCenter);
    lblReagentsImage.setWordWrap(true);
    lblReagentsImage.setBackStyle(vbTransparent);
    // Dark text: the light grey of the carousel picture swallows white.
    lblReagentsImage.setForeColor(vbButtonText);
    SetDesignFont(lblReagentsImage.Font(), "Arial", 18);

    for (Shape &circle : shpReagents)
        DesignCircle(circle, ReagentSize);
    for (Label &number : lblReagentTubes)
        DesignTubeLabel(number, ReagentSize, ReagentLabelHeight, 15.75);
    // Load chain and luminometer circles get their places here, by element index; reagent and
    // carousel circles get theirs in InitializeScreen.
    for (Shape &circle : shpTubesLoadChain) {
        const QPointF place = HomeRules::LoadChainPlace(circle.Index());
        circle.Move(place.x(), place.y());
        DesignCircle(circle, TubeSize);
    }
    for (Shape &circle : shpTubesCarousel)
        DesignCircle(circle, TubeSize);
    for (Shape &circle : shpTubesLuminometer) {
        const QPointF place = HomeRules::LuminometerPlace(circle.Index());
        circle.Move(place.x(), place.y());
        DesignCircle(circle, TubeSize);
    }
    for (ControlArray<Label> *labels :
         {&lblTubesLoadChain, &lblTubesCarousel, &lblTubesLuminometer}) {
        for (Label &label : *labels)
            DesignTubeLabel(label, TubeSize, TubeLabelHeight, 9.75);
    }

    SetDesignFont(sspnlPMT.Font(), "Arial", 12);
    for (Label &mark : lblTimeToResult) {
        mark.setAutoSize(true);
        mark.setAlignment(vbCenter);
        mark.setBackStyle(vbTransparent);
        mark.setForeColor(MenuText);
        SetDesignFont(mark.Font(), "Arial", 14.25);
    }

    lblPacManMain.setBorderStyle(1);
    lblPacManMain.setAlignment(vbCenter);
    lblPacManMain.setForeColor(vbRed);
    lblPacManMain.setBackColor(vbWhite);
    SetDesignFont(lblPacManMain.Font(), "Times New Roman", 36);
    lblPacManMain.setVisible(false);
    lblPacManMain.setEnabled(false);

    for (Label *heading : {&lblSampleCup, &lblAccession, &lblResult, &lblAssay}) {
        heading->setBorderStyle(1);
        heading->setBackColor(vbWhite);
        heading->setAlignment(vbCenter);
        SetDesignFont(heading->Font(), "Arial", 9);
    }
    // The list's own headers get empty captions and are hidden; the four heading labels from
    // Places stand over the list in their stead.
    for (const ResultColumn &column : ResultColumns)
        lsvResults.ColumnHeaders().Add(QString(), column.width, column.alignment);
    lsvResults.setHideColumnHeaders(true);
    lsvResults.setFullRowSelect(true);
    SetDesignFont(lsvResults.Font(), "Arial", 9.75);

    pnlExtraInfo.setVisible(false);
    // Listed in row order: values[row] sits beside lblInfoLabel[row], so this order decides which
    // caption each value stands next to.
    Label *const values[] = {&lblExtraInfoCup,        &lblExtraInfoAccess,
                             &lblExtraInfoName,       &lblExtraInfoTestName,
                             &lblExtraInfoKitLot,     &lblExtraInfoTestLot,
                             &lblExtraInfoReagentLot, &lblExtraInfoTimetoResult};
    // 8 is the number of entries in PopupRowTops and in values; a row added to one needs an entry
    // in the other.
    for (qint16 row = 0; row < 8; ++row) {
        Label &caption = lblInfoLabel[row];
        caption.Move(3495 - PopupCaptionWidth, PopupRowTops[row], PopupCaptionWidth,
                     PopupRowHeight);
        caption.setAlignment(vbRightJustify);
        caption.setForeColor(CaptionBlue);
        Label &value = *values[row];
        value.Move(PopupValueLeft, PopupRowTops[row], PopupValueWidth, PopupRowHeight);
        value.setForeColor(vbBlack);
        for (Label *label : {&caption, &value}) {
            label->setBackStyle(vbTransparent);
            SetDesignFont(label->Font(), "Arial", 12);
        }
    }
    lblErrorInfo.setAlignment(vbCenter);
    lblErrorInfo.setForeColor(vbWhite);
    lblErrorInfo.setBackColor(StatusLineRed);
    SetDesignFont(lblErrorInfo.Font(), "Arial", 12);
    lblErrorInfo.setVisible(false);
    SetDesignFont(SScmdCloseExtraInfo.Font(), "Arial", 12);
}

void frmHome::InitializeScreen()
{
    // The body runs through PassOnAs under this screen's type and procedure names; the last
    // function given to it does nothing.
    PassOnAs(
        QStringLiteral("frmHome"), "InitializeScreen",
        [this] {
            lblReagentsImage.setCaption(DialogText(1264));
            for (qint16 index = 0; index < HomeRules::ReagentPositions; ++index) {
                const QPointF place = HomeRules::ReagentCirclePlace(index);
                Shape &circle = shpReagents[index];
                circle.setVisible(true);
                circle.Move(place.x(), place.y());
                circle.setBackStyle(vbTransparent);
                Label &number = lblReagentTubes[index];
                number.setCaption(QString::number(index + 1));
                // ZOrder(0) brings the number in front of its circle so the circle does not hide
                // it.
                number.ZOrder(0);
                number.setVisible(true);
                number.Move(place.x(), place.y() + ReagentLabelDrop);
            }
            for (Label &label : lblTubesLoadChain) {
                const Shape &circle = shpTubesLoadChain[label.Index()];
                label.setVisible(true);
                label.Move(circle.Left(), circle.Top() + TubeLabelDrop);
                label.ZOrder(0);
            }
            // Carousel circles are placed only here; DesignControls only sized them.
            for (qint16 index = 0; index < HomeRules::CarouselPositions; ++index) {
                const QPointF place = HomeRules::CarouselCirclePlace(index);
                Shape &circle = shpTubesCarousel[index];
                circle.setVisible(true);
                circle.Move(place.x(), place.y());
                Label &label = lblTubesCarousel[index];
                label.setVisible(true);
                label.Move(place.x(), place.y() + TubeLabelDrop);
                label.ZOrder(0);
            }
            for (Label &label : lblTubesLuminometer) {
                const Shape &circle = shpTubesLuminometer[label.Index()];
                label.setVisible(true);
                label.Move(circle.Left(), circle.Top() + TubeLabelDrop);
                label.ZOrder(0);
            }
        },
        [] {});
}
