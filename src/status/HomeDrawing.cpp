#include "status/frmHome.h"

#include "components/ComError.h"
#include "components/InstrumentSystem.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "status/HomeRules.h"

// The four drawings of the schematic. Each redraws every position of its part from the
// instrument system object; a failure leaves the positions not yet drawn as they were and is
// reported under the screen's number with the drawing's name.

namespace {

// An empty position: see-through, black (which the pop-up takes for "empty"), no number.
void DrawEmpty(Shape &circle, Label &label)
{
    circle.setBackStyle(vbTransparent);
    circle.setBackColor(vbBlack);
    label.setCaption(QString());
}

void DrawFilled(Shape &circle, qint32 lColor)
{
    circle.setBackStyle(vbOpaque);
    circle.setBackColor(static_cast<OleColor>(GetDisplayColor(lColor, false)));
}

// Draws a tube that shows its cup number in the text colour that suits its fill.
void DrawTube(Shape &circle, Label &label, const TubeItem &tube)
{
    if (tube.TestColor == 0) {
        DrawEmpty(circle, label);
        return;
    }
    DrawFilled(circle, tube.TestColor);
    label.setForeColor(static_cast<OleColor>(GetDisplayColor(tube.TestColor, true)));
    label.setCaption(QString::number(tube.SampleCup));
}

} // namespace

void frmHome::CreateAndDrawReagentCarousel()
{
    try {
        const ItemCollection<ReagentWedgeItem> wedges = System().ReagentWedges();
        for (qint16 index = 0; index < HomeRules::ReagentPositions; ++index) {
            const ReagentWedgeItem &wedge = wedges.Item(index + 1);
            Label &line = lblReagents[index];
            SetDesignFont(line.Font(), "Courier New", 14);
            Shape &circle = shpReagents[index];
            Label &number = lblReagentTubes[index];
            if (wedge.KitColor != 0) {
                const auto back = static_cast<OleColor>(GetDisplayColor(wedge.KitColor, false));
                const auto text = static_cast<OleColor>(GetDisplayColor(wedge.KitColor, true));
                line.setBackStyle(vbOpaque);
                line.setBackColor(back);
                line.setForeColor(text);
                line.setCaption(HomeRules::ReagentLine(index + 1, wedge.NumTestsRemain,
                                                       wedge.TestName, wedge.ReagentPart));
                circle.setVisible(true);
                DrawFilled(circle, wedge.KitColor);
                number.setForeColor(text);
            } else {
                line.setBackStyle(vbTransparent);
                line.setBackColor(vbBlack);
                line.setForeColor(vbBlack);
                line.setCaption(HomeRules::EmptyReagentLine(index + 1));
                circle.setVisible(true);
                circle.setBackStyle(vbTransparent);
                number.setForeColor(vbBlack);
            }
            line.ZOrder(0);
        }
        KeepPopupInFront();
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("CreateAndDrawReagentCarousel"));
    }
}

void frmHome::CreateAndDrawLoadChain()
{
    try {
        const ItemCollection<TubeItem> tubes = System().LoadChainTubes();
        for (qint16 index = 0; index < HomeRules::LoadChainPositions; ++index) {
            const TubeItem &tube = tubes.Item(index + 1);
            Shape &circle = shpTubesLoadChain[index];
            Label &label = lblTubesLoadChain[index];
            if (tube.TestColor != 0) {
                label.setVisible(true);
                DrawFilled(circle, tube.TestColor);
                label.setCaption(tube.IsCup ? QString::number(tube.SampleCup) : QString());
            } else {
                DrawEmpty(circle, label);
            }
            label.ZOrder(0);
        }
        KeepPopupInFront();
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("CreateAndDrawLoadChain"));
    }
}

void frmHome::CreateAndDrawMainCarousel()
{
    constexpr qint32 White = 15;
    try {
        const ItemCollection<TubeItem> tubes = System().MainCarouselTubes();
        for (qint16 index = 0; index < HomeRules::CarouselPositions; ++index) {
            const TubeItem &tube = tubes.Item(index + 1);
            Shape &circle = shpTubesCarousel[index];
            // A white ring marks a tube that goes round once more.
            circle.setBorderColor(tube.TestColor != White && tube.CyclesToGo > 1 ? vbWhite
                                                                                 : vbBlack);
            DrawTube(circle, lblTubesCarousel[index], tube);
        }
        // The carousel's position 1 stands over the load chain's position 7.
        constexpr qint16 Covered = HomeRules::LoadChainUnderCarousel - 1;
        DrawEmpty(shpTubesLoadChain[Covered], lblTubesLoadChain[Covered]);
        KeepPopupInFront();
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("CreateAndDrawMainCarousel"));
    }
}

void frmHome::CreateAndDrawLum()
{
    try {
        const ItemCollection<TubeItem> tubes = System().LuminometerTubes();
        for (qint16 index = 0; index < HomeRules::LuminometerPositions; ++index) {
            Label &label = lblTubesLuminometer[index];
            label.setVisible(true);
            DrawTube(shpTubesLuminometer[index], label, tubes.Item(index + 1));
        }
        // A tube that has made its last turn has gone on into the luminometer.
        constexpr qint16 Handover = HomeRules::CarouselToLuminometer;
        if (System().MainCarouselTubes().Item(Handover).CyclesToGo == 0)
            DrawEmpty(shpTubesCarousel[Handover - 1], lblTubesCarousel[Handover - 1]);
        KeepPopupInFront();
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("CreateAndDrawLum"));
    }
}
