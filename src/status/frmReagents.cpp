/*
 * Runs the reagent status screen's life cycle, its commands and its result-data events. The
 * constructor fills each of the twelve panels with its seven per-panel labels and routes every
 * click on them to DisplayExtraInfo. Form_Load places the screen and creates the Formatter, which
 * QueryUnload releases along with the wedge list. The first FullRefresh redraws the panels and
 * shows the screen, and after that each Reagents event redraws it again. Form_Activate saves the
 * toolbar's help context and SScmdClose puts it back.
 */
#include "status/frmReagents.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentSystem.h"
#include "components/StatusErrors.h"
#include "dialogs/ScreenPrint.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/ErrorReporting.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

namespace {

// Passed to setHelpContextID in the constructor and handed to the toolbar on activation, unless
// the extra-info panel is visible.
constexpr qint32 HelpContext = 2;

// The labels of a reagent panel: a click on any of them opens the extra-info panel.
ControlArray<Label> frmReagents::*const PanelLabels[] = {
    &frmReagents::lblName,           &frmReagents::lblReagentLot,
    &frmReagents::lblStatus,         &frmReagents::lblTestsLeftLabel,
    &frmReagents::lblTestsLeftValue, &frmReagents::lblPositionLabel,
    &frmReagents::lblPositionValue,
};

} // namespace

// The seven per-panel label arrays start empty (bounds 0 to -1) and are filled in the body; the
// kit arrays span columns 0..1, and lblKitStatus holds the single index 9.
frmReagents::frmReagents()
    : Form(QStringLiteral("frmReagents")), lblReagents(this, QStringLiteral("lblReagents")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      imgListReagents(this, QStringLiteral("imgListReagents")),
      SSpnlReagent(this, QStringLiteral("SSpnlReagent"), 0, Panels - 1),
      lblName(this, QStringLiteral("lblName"), 0, -1),
      lblReagentLot(this, QStringLiteral("lblReagentLot"), 0, -1),
      lblStatus(this, QStringLiteral("lblStatus"), 0, -1),
      lblTestsLeftLabel(this, QStringLiteral("lblTestsLeftLabel"), 0, -1),
      lblTestsLeftValue(this, QStringLiteral("lblTestsLeftValue"), 0, -1),
      lblPositionLabel(this, QStringLiteral("lblPositionLabel"), 0, -1),
      lblPositionValue(this, QStringLiteral("lblPositionValue"), 0, -1),
      pnlExtraInfo(this, QStringLiteral("pnlExtraInfo")),
      lblExtraInfoTestName(&pnlExtraInfo, QStringLiteral("lblExtraInfoTestName")),
      lblKit(&pnlExtraInfo, QStringLiteral("lblKit"), 0, 1),
      lblInfoLabel(&pnlExtraInfo, QStringLiteral("lblInfoLabel"), 0, 8),
      lblKitStatus(&pnlExtraInfo, QStringLiteral("lblKitStatus"), 9, 9),
      linSeparate(&pnlExtraInfo, QStringLiteral("linSeparate"), 0, 1),
      lblExtraInfoTestsLeft(&pnlExtraInfo, QStringLiteral("lblExtraInfoTestsLeft"), 0, 1),
      lblExtraInfoKitLotNumber(&pnlExtraInfo, QStringLiteral("lblExtraInfoKitLotNumber"), 0, 1),
      lblExtraInfoReagentLotNumber(&pnlExtraInfo, QStringLiteral("lblExtraInfoReagentLotNumber"), 0,
                                   1),
      lblExtraInfoTestLotNumber(&pnlExtraInfo, QStringLiteral("lblExtraInfoTestLotNumber"), 0, 1),
      lblExtraInfoKitExpirationDate(&pnlExtraInfo, QStringLiteral("lblExtraInfoKitExpirationDate"),
                                    0, 1),
      lblExtraInfoLastAdjustmentDate(&pnlExtraInfo,
                                     QStringLiteral("lblExtraInfoLastAdjustmentDate"), 0, 1),
      lblExtraInfoAdjustmentDueDate(&pnlExtraInfo, QStringLiteral("lblExtraInfoAdjustmentDueDate"),
                                    0, 1),
      lblExtraInfoDays(&pnlExtraInfo, QStringLiteral("lblExtraInfoDays"), 0, 1),
      lblKitStatusInfo(&pnlExtraInfo, QStringLiteral("lblKitStatusInfo"), 0, 1),
      lblExtraInfoPosition(&pnlExtraInfo, QStringLiteral("lblExtraInfoPosition")),
      lblExtraInfoErrorMessages(&pnlExtraInfo, QStringLiteral("lblExtraInfoErrorMessages")),
      SScmdCloseExtraInfo(&pnlExtraInfo, QStringLiteral("SScmdCloseExtraInfo"))
{
    setHelpContextID(HelpContext);
    // Adds one element of each PanelLabels array per panel, parented to that panel under the
    // panel's index, so label i always lies on panel i; with 12 panels that makes 84 labels. This
    // must run before DesignControls and ConnectHandlers, which use these arrays.
    for (SSPanel &panel : SSpnlReagent) {
        const qint16 index = panel.Index();
        for (ControlArray<Label> frmReagents::*labels : PanelLabels)
            (this->*labels).Add(&panel, index);
    }
    DesignControls();
    ConnectHandlers();
}

void frmReagents::ConnectHandlers()
{
    // A click on a panel or on any of its labels reaches DisplayExtraInfo with the same panel
    // index.
    SSpnlReagent.Connect(&Control::Click, this, &frmReagents::DisplayExtraInfo);
    for (ControlArray<Label> frmReagents::*labels : PanelLabels)
        (this->*labels).Connect(&Control::Click, this, &frmReagents::DisplayExtraInfo);
    connect(&SScmdClose, &Control::Click, this, &frmReagents::SScmdClose_Click);
    connect(&SScmdPrint, &Control::Click, this, &frmReagents::SScmdPrint_Click);
    connect(&SScmdCloseExtraInfo, &Control::Click, this, &frmReagents::SScmdCloseExtraInfo_Click);
}

// Unlike frmHome, it does not call Load here; frmHome's Form_Load loads this screen.
ISubscriber *frmReagents::ReturnMe()
{
    return this;
}

// Raises ObjectNotSet rather than dereferencing a missing global.
InstrumentSystem &frmReagents::System() const
{
    if (!g_objSystem)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objSystem"));
    return *g_objSystem;
}

void frmReagents::ReportReagentError(const ComError &error, const char *sProcedure) const
{
    // The error's number is replaced by ReagentError, and the procedure name is sent as the
    // addition.
    ReportError(StatusError::ReagentError, error.source(), QLatin1String(sProcedure));
}

void frmReagents::Form_Load()
{
    try {
        const double toolbarHeight = SessionToolBar().Height();
        Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
        // Captions are loaded before the mode colours and the button pictures are applied.
        LoadStrings();
        ApplyModeColors();
        ShowButtonPictures(*this, imgListReagents);
        // Made once per load and released in Form_QueryUnload.
        m_objFormatter = New<Formatter>();
        SetFontCharset(*this);
    } catch (const ComError &error) {
        ReportReagentError(error, "Form_Load");
    }
}

void frmReagents::Form_Activate()
{
    try {
        ScreenToolBar &toolbar = SessionToolBar();
        // Saves the help context that was active before this screen, so SScmdClose_Click can
        // restore it.
        m_lPrevHelpContext = toolbar.HelpContext();
        toolbar.SetHelpContext(pnlExtraInfo.Visible() ? pnlExtraInfo.HelpContextID()
                                                      : HelpContextID());
    } catch (const ComError &error) {
        ReportReagentError(error, "Form_Activate");
    }
}

void frmReagents::Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode)
{
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
    // Cancel is never set, so the unload always goes ahead; this only drops the wedge list and the
    // formatter.
    m_colWedges.clear();
    m_objFormatter.reset();
}

bool frmReagents::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(vData);
    try {
        // Reagents events before the first FullRefresh are ignored.
        if (lEventID == ResultDataEvent::Reagents) {
            if (m_bStatusReady)
                RefreshScreen();
        } else if (lEventID == ResultDataEvent::FullRefresh) {
            // The first FullRefresh both draws and reveals the screen: Show, enable, ZOrder(0) to
            // bring it to the front, then open the gate.
            RefreshScreen();
            Show();
            setEnabled(true);
            ZOrder(0);
            m_bStatusReady = true;
        }
        // Events other than these two are acknowledged with true and do nothing.
        return true;
    } catch (const ComError &error) {
        ReportReagentError(error, "ISubscriber_OnPublisherEvent");
        return false;
    }
}

void frmReagents::SScmdClose_Click()
{
    try {
        // Hides rather than unloads, so the panels and the wedge list stay until the next refresh.
        Hide();
        SessionToolBar().SetHelpContext(m_lPrevHelpContext);
    } catch (const ComError &error) {
        ReportReagentError(error, "SScmdClose_Click");
    }
}

void frmReagents::SScmdPrint_Click()
{
    try {
        // Prints the whole screen in landscape.
        PrintScreenLandscape(*this);
    } catch (const ComError &error) {
        ReportReagentError(error, "SScmdPrint_Click");
    }
}
