/*
 * Runs the home screen's life cycle and reacts to result-data events. The constructor styles the
 * screen, starts the auto-print timer and connects the click and timer handlers. Form_Load chooses
 * the standard or Kestrin layout and loads the reagent screen, then Form_Activate sets the time
 * marks and the banner. OnPublisherEvent sends each event to the matching drawing method, and
 * before the first FullRefresh it draws nothing for any other event. Each handler catches ComError
 * and reports it, mostly as a HomeError.
 */
#include "status/frmHome.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/ReportManager.h"
#include "components/Session.h"
#include "components/StatusErrors.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/ErrorReporting.h"
#include "session/HandlerTrail.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"
#include "status/frmReagents.h"

namespace {

// Type name written into every error trail this file builds.
const QString TypeName = QStringLiteral("frmHome");
// Compared with the Session's Mode() to choose the Kestrin layout, marks, banner and timer.
constexpr qint32 KestrinMode = 2;
constexpr qint32 HelpContext = 1;
// The PMT panel moves 395 twips further right in Kestrin mode (13955 versus 13560).
constexpr double PMTLeftStandard = 13560;
constexpr double PMTLeftKestrin = 13955;
// Timer intervals in milliseconds: 60000 is the one-minute auto-print period, so the Kestrin
// redraw waits 0.5 s when simulated and 21.5 s on an instrument.
constexpr qint32 KestrinIntervalSimulated = 500;
constexpr qint32 KestrinIntervalInstrument = 21500;
constexpr qint32 AutoPrintInterval = 60000;

// Text numbers passed to DialogText.
constexpr qint32 KestrinBannerText = 1142;
constexpr qint32 SimulationBannerText = 1479;
constexpr qint32 SimulationBannerEndText = 1478;

// The marks of the minutes to the result at the carousel's left, top and right.
const char *const StandardMarks[] = {"30/60", "20/50", "10/40"};
// Index i goes to lblTimeToResult[i], in the same left, top, right order as StandardMarks.
const char *const KestrinMarks[] = {"11/20", "8/17", "6/15"};

} // namespace

// Array bounds are inclusive, e.g. 0..59 gives 60 carousel places and 0..23 gives 24 luminometer
// places; the pop-up's labels and close button are parented to pnlExtraInfo rather than to the
// form.
frmHome::frmHome()
    : Form(QStringLiteral("frmHome")), lblReagentStatus(this, QStringLiteral("lblReagentStatus")),
      lblReagents(this, QStringLiteral("lblReagents"), 0, 11),
      imgReagent(this, QStringLiteral("imgReagent")),
      lblReagentsImage(this, QStringLiteral("lblReagentsImage")),
      shpReagents(this, QStringLiteral("shpReagents"), 0, 11),
      lblReagentTubes(this, QStringLiteral("lblReagentTubes"), 0, 11),
      shpTubesLoadChain(this, QStringLiteral("shpTubesLoadChain"), 0, 18),
      lblTubesLoadChain(this, QStringLiteral("lblTubesLoadChain"), 0, 18),
      shpTubesCarousel(this, QStringLiteral("shpTubesCarousel"), 0, 59),
      lblTubesCarousel(this, QStringLiteral("lblTubesCarousel"), 0, 59),
      shpTubesLuminometer(this, QStringLiteral("shpTubesLuminometer"), 0, 23),
      lblTubesLuminometer(this, QStringLiteral("lblTubesLuminometer"), 0, 23),
      sspnlPMT(this, QStringLiteral("sspnlPMT")),
      lblTimeToResult(this, QStringLiteral("lblTimeToResult"), 0, 2),
      lblPacManMain(this, QStringLiteral("lblPacManMain")),
      lblSampleCup(this, QStringLiteral("lblSampleCup")),
      lblAccession(this, QStringLiteral("lblAccession")),
      lblResult(this, QStringLiteral("lblResult")), lblAssay(this, QStringLiteral("lblAssay")),
      lsvResults(this, QStringLiteral("lsvResults")),
      pnlExtraInfo(this, QStringLiteral("pnlExtraInfo")),
      lblInfoLabel(&pnlExtraInfo, QStringLiteral("lblInfoLabel"), 0, 7),
      lblExtraInfoCup(&pnlExtraInfo, QStringLiteral("lblExtraInfoCup")),
      lblExtraInfoAccess(&pnlExtraInfo, QStringLiteral("lblExtraInfoAccess")),
      lblExtraInfoName(&pnlExtraInfo, QStringLiteral("lblExtraInfoName")),
      lblExtraInfoTestName(&pnlExtraInfo, QStringLiteral("lblExtraInfoTestName")),
      lblExtraInfoKitLot(&pnlExtraInfo, QStringLiteral("lblExtraInfoKitLot")),
      lblExtraInfoTestLot(&pnlExtraInfo, QStringLiteral("lblExtraInfoTestLot")),
      lblExtraInfoReagentLot(&pnlExtraInfo, QStringLiteral("lblExtraInfoReagentLot")),
      lblExtraInfoTimetoResult(&pnlExtraInfo, QStringLiteral("lblExtraInfoTimetoResult")),
      lblErrorInfo(&pnlExtraInfo, QStringLiteral("lblErrorInfo")),
      SScmdCloseExtraInfo(&pnlExtraInfo, QStringLiteral("SScmdCloseExtraInfo")),
      AutoPrintTimer(this, QStringLiteral("AutoPrintTimer")),
      KestrinTimer(this, QStringLiteral("KestrinTimer"))
{
    // KestrinTimer stays off until a MainCarousel event in Kestrin mode; its interval is set only
    // later, in Form_Load. Auto-printing runs from construction onward.
    setHelpContextID(HelpContext);
    DesignControls();
    AutoPrintTimer.setInterval(AutoPrintInterval);
    AutoPrintTimer.setEnabled(true);
    KestrinTimer.setEnabled(false);
    ConnectHandlers();
}

void frmHome::ConnectHandlers()
{
    // Three controls open the reagent screen; each passes its own procedure name so an error names
    // the control that was clicked.
    connect(&imgReagent, &Control::Click, this, [this] { ShowReagentStatus("imgReagent_Click"); });
    connect(&lblReagentsImage, &Control::Click, this,
            [this] { ShowReagentStatus("lblReagentsImage_Click"); });
    for (Label &label : lblReagentTubes)
        connect(&label, &Control::Click, this,
                [this] { ShowReagentStatus("lblReagentTubes_Click"); });
    // Connect on a control array calls the handler with the clicked element's index.
    lblTubesCarousel.Connect(&Control::Click, this, &frmHome::lblTubesCarousel_Click);
    lblTubesLuminometer.Connect(&Control::Click, this, &frmHome::lblTubesLuminometer_Click);
    connect(&SScmdCloseExtraInfo, &Control::Click, this, &frmHome::SScmdCloseExtraInfo_Click);
    connect(&KestrinTimer, &Timer::Elapsed, this, &frmHome::KestrinTimer_Timer);
    connect(&AutoPrintTimer, &Timer::Elapsed, this, &frmHome::AutoPrintTimer_Timer);
}

// Load() is called before the screen is handed out as a subscriber, so Form_Load has run and
// frmReagents is loaded before any event arrives.
ISubscriber *frmHome::ReturnMe()
{
    Load();
    return this;
}

// Raises ObjectNotSet instead of dereferencing a missing global, so callers inside try blocks see
// the failure as an error.
InstrumentSystem &frmHome::System() const
{
    if (!g_objSystem)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objSystem"));
    return *g_objSystem;
}

bool frmHome::IsSimulated() const
{
    // Without a session there is no instrument to simulate.
    return g_objSystem && g_objSystem->Settings()->SimulationMode;
}

// Builds a Session through New on every call and asks it for the mode.
bool frmHome::IsKestrin() const
{
    return New<Session>()->Mode() == KestrinMode;
}

void frmHome::Form_Load()
{
    try {
        if (IsKestrin()) {
            // The mode decides both the PMT panel's place and the Kestrin redraw delay before any
            // drawing happens.
            sspnlPMT.setLeft(PMTLeftKestrin);
            KestrinTimer.setInterval(IsSimulated() ? KestrinIntervalSimulated
                                                   : KestrinIntervalInstrument);
        } else {
            sspnlPMT.setLeft(PMTLeftStandard);
        }
        ApplyModeColors();
        // Loads the reagent screen here so it can receive the FullRefresh that first shows it.
        DefaultInstance<frmReagents>().Load();
        const double toolbarHeight = SessionToolBar().Height();
        // Fills the screen below the toolbar, e.g. a 1000-twip toolbar on an 11520-twip screen
        // gives top 1000 and height 10520.
        Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
        InitializeScreen();
        // The CR LF pairs stack the three letters one below another.
        sspnlPMT.setCaption(QStringLiteral("P\r\nM\r\nT"));
        static const CaptionText Captions[] = {
            {"lblInfoLabel", 0, 472},         {"lblInfoLabel", 1, 29},
            {"lblInfoLabel", 2, 338},         {"lblInfoLabel", 3, 538},
            {"lblInfoLabel", 5, 544},         {"lblInfoLabel", 6, 439},
            {"SScmdCloseExtraInfo", -1, 112}, {"lblInfoLabel", 4, 285},
            {"lblInfoLabel", 7, 1292},        {"lblReagentStatus", -1, 1306},
            {"lblSampleCup", -1, 1167},       {"lblAccession", -1, 1041},
            {"lblResult", -1, 1166},          {"lblAssay", -1, 1161},
        };
        ApplyCaptions(*this, Captions, &DialogText);
        SetFontCharset(*this);
    } catch (const ComError &error) {
        // Keeps the caught error's own number; the file's other handlers report HomeError instead.
        ReportError(error.number(),
                    ScreenTrail(error.source(), TypeName, QStringLiteral("Form_Load")), QString());
    }
}

void frmHome::Form_Activate()
{
    ReportedAs(
        TypeName, "Form_Activate",
        [this] {
            // The mode is read once, so the marks and the Kestrin banner always agree.
            const bool bKestrin = IsKestrin();
            const char *const *marks = bKestrin ? KestrinMarks : StandardMarks;
            for (qint16 index = 0; index < 3; ++index)
                lblTimeToResult[index].setCaption(QString::fromLatin1(marks[index]));
            lblPacManMain.setVisible(bKestrin);
            if (bKestrin)
                lblPacManMain.setCaption(DialogText(KestrinBannerText));
            // Set again on every activation, because other screens change the shared toolbar's
            // help context.
            SessionToolBar().SetHelpContext(HelpContextID());
            // Comes after the Kestrin banner, so in a simulated Kestrin session the simulation
            // text replaces it and the banner stays visible.
            if (IsSimulated()) {
                lblPacManMain.setCaption(DialogText(SimulationBannerText) + GetSoftwareVersion() +
                                         QLatin1Char(' ') + DialogText(SimulationBannerEndText));
                lblPacManMain.setVisible(true);
            }
        },
        [] {});
}

bool frmHome::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(vData);
    try {
        // A FullRefresh draws only the reagent carousel, then opens the gate for all later events.
        if (lEventID == ResultDataEvent::FullRefresh) {
            CreateAndDrawReagentCarousel();
            m_bStatusReady = true;
            return true;
        }
        // Events that come before the first FullRefresh are dropped, but still answered true.
        if (!m_bStatusReady)
            return true;
        switch (lEventID) {
        case ResultDataEvent::NewResult:
            AddResult();
            break;
        case ResultDataEvent::Reagents:
            CreateAndDrawReagentCarousel();
            break;
        case ResultDataEvent::LoadChain:
            CreateAndDrawLoadChain();
            break;
        case ResultDataEvent::MainCarousel:
            CreateAndDrawMainCarousel();
            // Each carousel turn in Kestrin mode arms the one-shot redraw in KestrinTimer_Timer.
            if (IsKestrin())
                KestrinTimer.setEnabled(true);
            // The automatic printing counts its minute from the carousel's last turn.
            AutoPrintTimer.setEnabled(false);
            AutoPrintTimer.setEnabled(true);
            break;
        case ResultDataEvent::Luminometer:
            CreateAndDrawLum();
            break;
        default:
            break;
        }
        return true;
    } catch (const ComError &error) {
        ReportError(
            error.number(),
            ScreenTrail(error.source(), TypeName, QStringLiteral("ISubscriber_OnPublisherEvent")),
            QString());
        // False is returned only when a ComError was caught; every other event, handled or not,
        // returns true.
        return false;
    }
}

void frmHome::AddResult()
{
    try {
        ResultSummaryRecord record;
        System().GetLatestResult(record);
        // Inserting at 1 puts the newest result at the top of the list; sub-items 1..3 fill the
        // columns after the cup.
        ListItem &row = lsvResults.ListItems().Insert(1, record.Cup);
        row.setSubItems(1, record.Accession);
        row.setSubItems(2, record.Result);
        row.setSubItems(3, record.Test);
        // Drops only the last row, so one insert trims at most one, e.g. a count of 101 removes
        // row 101 and leaves 100.
        if (lsvResults.ListItems().Count() > MaxRecentResults)
            lsvResults.ListItems().Remove(lsvResults.ListItems().Count());
    } catch (const ComError &error) {
        // Passes the built trail as the source and an empty addition, while the timer handlers
        // pass the error's source and their own name.
        ReportHomeError(ScreenTrail(error.source(), TypeName, QStringLiteral("AddResult")),
                        QString());
    }
}

void frmHome::ShowReagentStatus(const char *sProcedure)
{
    ReportedAs(
        TypeName, sProcedure,
        [] {
            // Brings up the reagent screen that Form_Load loaded, then resets the shared toolbar's
            // buttons.
            DefaultInstance<frmReagents>().Show();
            SessionToolBar().ResetButtons();
        },
        [] {});
}

void frmHome::KestrinTimer_Timer()
{
    try {
        CreateAndDrawLum();
        CreateAndDrawMainCarousel();
        // Disabled only after both redraws succeed; if either throws, the timer stays on and tries
        // again after the next interval.
        KestrinTimer.setEnabled(false);
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("KestrinTimer_Timer"));
    }
}

void frmHome::AutoPrintTimer_Timer()
{
    try {
        // A missing report manager is reported as a HomeError on each tick, and the timer keeps
        // running.
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        g_objReportManager->AutoPrint();
    } catch (const ComError &error) {
        ReportHomeError(error.source(), QStringLiteral("AutoPrintTimer_Timer"));
    }
}

void frmHome::ReportHomeError(const QString &sSource, const QString &sAddition) const
{
    // Every call uses the same StatusError::HomeError number, whatever failed.
    ReportError(StatusError::HomeError, sSource, sAddition);
}
