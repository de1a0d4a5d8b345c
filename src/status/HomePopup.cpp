/*
 * Fills and shows the pop-up for a clicked carousel or luminometer tube. Each click handler works
 * out the position, a group position to fall back on, and how to count the seconds to result, then
 * hands these to ShowTubeAt. ShowTubeAt finds a tube holding a test and passes it to GetExtraInfo,
 * which fills the panel. Failures are reported as the home screen's error with a trail naming the
 * procedure.
 */
#include "status/frmHome.h"

#include "components/ComError.h"
#include "components/InstrumentSystem.h"
#include "components/StatusErrors.h"
#include "dialogs/DialogTexts.h"
#include "session/ErrorReporting.h"
#include "status/HomeRules.h"

// The tube pop-up: a click on a tube of the main carousel or the luminometer shows its sample,
// test, lots and the time still to wait for its result.

namespace {

const QString TypeName = QStringLiteral("frmHome");
constexpr qint32 MinutesText = 1132;
constexpr qint32 PopupTextLength = 22;

// The trail of the pop-up's procedures: the procedure's name follows the type name directly.
QString PopupTrail(const QString &sSource, const char *sProcedure)
{
    // No separator comes between the type and the procedure. Source "X" with "GetExtraInfo" gives
    // "X|frmHomeGetExtraInfo".
    return sSource + QLatin1Char('|') + TypeName + QLatin1String(sProcedure);
}

QString PatientName(const SampleSummaryRecord &sample)
{
    // Both names give "Last, First". With one of them empty, the other stands alone; with both
    // empty, the result is an empty string.
    if (!sample.LastName.isEmpty() && !sample.FirstName.isEmpty())
        return sample.LastName + QStringLiteral(", ") + sample.FirstName;
    return sample.LastName.isEmpty() ? sample.FirstName : sample.LastName;
}

// The tube at `position` of the collection when it holds a test.
const TubeItem *TestTube(const frmHome::Tubes &tubes, qint32 position)
{
    const TubeItem &tube = tubes.Item(position);
    return tube.TestColor != 0 ? &tube : nullptr;
}

} // namespace

void frmHome::ShowTubeAt(const Shape &circle, const std::function<Tubes()> &tubesOf,
                         qint32 position, qint32 nextInGroup,
                         const std::function<qint32(const TubeItem &)> &secondsOf)
{
    // A black circle is a place the drawing left empty, so no lookup is made.
    if (circle.BackColor() == vbBlack)
        return;
    const Tubes tubes = tubesOf();
    const TubeItem *tube = TestTube(tubes, position);
    // In the fast mode the tubes of a group move on together: an empty place stands for a tube
    // of its group.
    if (!tube && IsKestrin() && nextInGroup > 0)
        tube = TestTube(tubes, nextInGroup);
    // With no test at either place nothing is shown, and a pop-up already open keeps its contents.
    if (tube)
        GetExtraInfo(*tube, secondsOf(*tube));
}

void frmHome::lblTubesCarousel_Click(qint16 Index)
{
    try {
        // A group number of 2 gives 2 * 5 + 1 = 11, the position tried when the clicked place is
        // empty. A value past the last carousel position is passed as 0, which ShowTubeAt skips.
        const qint32 next = HomeRules::CarouselGroup(Index + 1) * 5 + 1;
        ShowTubeAt(
            shpTubesCarousel[Index], [this] { return System().MainCarouselTubes(); }, Index + 1,
            next <= HomeRules::CarouselPositions ? next : 0,
            [this, Index](const TubeItem &tube) {
                return HomeRules::CarouselSecondsToResult(Index, tube.CyclesToGo,
                                                          System().CycleTime(), IsKestrin());
            });
    } catch (const ComError &error) {
        ReportError(StatusError::HomeError, PopupTrail(error.source(), "lblTubesCarousel_Click"),
                    QString());
    }
}

void frmHome::lblTubesLuminometer_Click(qint16 Index)
{
    try {
        // A group number of 2 gives 2 * 3 = 6; a value not below LuminometerPositions is passed as
        // 0 and no other position is tried.
        const qint32 last = HomeRules::LuminometerGroup(Index + 1) * 3;
        ShowTubeAt(
            shpTubesLuminometer[Index], [this] { return System().LuminometerTubes(); }, Index + 1,
            last < HomeRules::LuminometerPositions ? last : 0,
            [this, Index](const TubeItem &) {
                // The tube is not used: the time depends only on the position, the cycle time and
                // the mode.
                return HomeRules::LuminometerSecondsToResult(Index, System().CycleTime(),
                                                             IsKestrin());
            });
    } catch (const ComError &error) {
        ReportError(StatusError::HomeError, PopupTrail(error.source(), "lblTubesLuminometer_Click"),
                    QString());
    }
}

void frmHome::GetExtraInfo(const TubeItem &tube, qint32 lSeconds)
{
    try {
        SampleSummaryRecord sample;
        System().GetSampleSummary(tube.SampleID, sample);
        lblExtraInfoCup.setCaption(QString::number(tube.SampleCup));
        // Accession and name are cut to 22 characters, the width the pop-up was widened for.
        lblExtraInfoAccess.setCaption(sample.Accession.left(PopupTextLength));
        lblExtraInfoName.setCaption(PatientName(sample).left(PopupTextLength));
        lblExtraInfoTestName.setCaption(tube.TestName);
        lblExtraInfoKitLot.setCaption(QString::number(tube.KitLot));
        lblExtraInfoTestLot.setCaption(QString::number(tube.TestUnitLot));
        lblExtraInfoReagentLot.setCaption(QString::number(tube.ReagentLot));
        // Below FirstStatusWithText the sample is still waiting, and row 8 shows the minutes to
        // result. From that status on, row 8 hides and the status line shows the status's text.
        const bool bWaiting = sample.Status < HomeRules::FirstStatusWithText;
        lblErrorInfo.setVisible(!bWaiting);
        lblInfoLabel[7].setVisible(bWaiting);
        lblExtraInfoTimetoResult.setVisible(bWaiting);
        if (bWaiting)
            lblExtraInfoTimetoResult.setCaption(
                QString::number(HomeRules::MinutesToResult(lSeconds)) + QLatin1Char(' ') +
                DialogText(MinutesText));
        else
            lblErrorInfo.setCaption(GetWedgeStatus(sample.Status));
        // A tube with cup 0 gets its labels filled, but the panel is hidden.
        pnlExtraInfo.setVisible(tube.SampleCup != 0);
        KeepPopupInFront();
    } catch (const ComError &error) {
        ReportError(StatusError::HomeError, PopupTrail(error.source(), "GetExtraInfo"), QString());
    }
}

QString frmHome::GetWedgeStatus(qint32 lStatus)
{
    try {
        return DialogText(HomeRules::SampleStatusText(lStatus));
    } catch (const ComError &error) {
        ReportError(StatusError::HomeError, PopupTrail(error.source(), "GetWedgeStatus"),
                    QString());
        return QString();
    }
}

void frmHome::KeepPopupInFront()
{
    // The pop-up stands over the schematic, whose numbers come to the front as they are drawn.
    if (pnlExtraInfo.Visible())
        pnlExtraInfo.ZOrder(0);
}

void frmHome::SScmdCloseExtraInfo_Click()
{
    pnlExtraInfo.setVisible(false);
}
