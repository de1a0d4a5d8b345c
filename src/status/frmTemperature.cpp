/*
 * Shows the instrument's five zone temperatures, latest and average, with the PMT counts and the
 * time of the reading. Form_Load sets up captions, colours and placement, writes the ambient
 * system limit, and then turns the normal ranges to a decimal comma when the session uses one.
 * RefreshScreen reads every value from the global system object, formats it with the global
 * formatter, and runs on each activation and on each Temperatures event. Each entry point catches
 * ComError and reports it through ReportFailure under its own procedure name. The time of a
 * reading comes from m_clock, which is the current time unless setClock replaces it.
 */
#include "status/frmTemperature.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "dialogs/ScreenPrint.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/ErrorReporting.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

namespace {

// Put into every error trail as the screen's name, beside the source and the procedure.
const QString TypeName = QStringLiteral("frmTemperature");
// Set on the form at construction and handed to the session toolbar on every activation.
constexpr qint32 HelpContext = 46;
// Passed for both format arguments of FormatNumber when the registry's limit is written.
constexpr qint32 CanonicalNumber = 1;
// The value of the session's NumberFormat for which UseDecimalComma rewrites the range captions.
constexpr qint32 DecimalComma = 2;

// Raises an ObjectNotSet error that names the global when it is unset, rather than dereferencing a
// null pointer; RefreshScreen and UseDecimalComma reach the system only through here.
InstrumentSystem &System()
{
    if (!g_objSystem)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objSystem"));
    return *g_objSystem;
}

// Used in the same way as System(): it raises a named error instead of returning a reference
// through a null pointer.
const Formatter &SessionFormatter()
{
    if (!g_objFormatter)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
    return *g_objFormatter;
}

} // namespace

// Each control is parented either to the form or to the frame fraTemps. The default clock reads
// the current date and time at each refresh.
frmTemperature::frmTemperature()
    : Form(QStringLiteral("frmTemperature")), lblTitle(this, QStringLiteral("lblTitle")),
      fraTemps(this, QStringLiteral("fraTemps"), 0),
      lblTimeReadLabel(&fraTemps, QStringLiteral("lblTimeReadLabel")),
      lblTimeReadValue(&fraTemps, QStringLiteral("lblTimeReadValue")),
      lblLatestTemps(&fraTemps, QStringLiteral("lblLatestTemps")),
      lblNormalTemps(&fraTemps, QStringLiteral("lblNormalTemps")),
      lblAverageTemps(&fraTemps, QStringLiteral("lblAverageTemps")),
      shpCentiGrade(&fraTemps, QStringLiteral("shpCentiGrade"), 0, 1),
      lblCentigrade(&fraTemps, QStringLiteral("lblCentigrade"), 0, 1),
      lblReagentTempsLabel(&fraTemps, QStringLiteral("lblReagentTempsLabel"), 0, 1),
      lblReagentTempsValue(&fraTemps, QStringLiteral("lblReagentTempsValue"), 0, 1),
      lblNormalReagentTemps(&fraTemps, QStringLiteral("lblNormalReagentTemps")),
      lblLuminometerTempsLabel(&fraTemps, QStringLiteral("lblLuminometerTempsLabel"), 0, 1),
      lblLuminometerTempsValue(&fraTemps, QStringLiteral("lblLuminometerTempsValue"), 0, 1),
      lblNormalLuminometerTemps(&fraTemps, QStringLiteral("lblNormalLuminometerTemps")),
      lblMainTempsLabel(&fraTemps, QStringLiteral("lblMainTempsLabel"), 0, 1),
      lblMainTempsValue(&fraTemps, QStringLiteral("lblMainTempsValue"), 0, 1),
      lblNormalMainTemps(&fraTemps, QStringLiteral("lblNormalMainTemps")),
      lblSystemTempsLabel(&fraTemps, QStringLiteral("lblSystemTempsLabel"), 0, 1),
      lblSystemTempsValue(&fraTemps, QStringLiteral("lblSystemTempsValue"), 0, 1),
      lblNormalSystemTemps(&fraTemps, QStringLiteral("lblNormalSystemTemps")),
      lblElecTempsLabel(&fraTemps, QStringLiteral("lblElecTempsLabel"), 0, 1),
      lblElecTempsValue(&fraTemps, QStringLiteral("lblElecTempsValue"), 0, 1),
      lblNormalElecTemps(&fraTemps, QStringLiteral("lblNormalElecTemps")),
      lblEqualSign(&fraTemps, QStringLiteral("lblEqualSign"), 0, 12),
      lblLatestPMTCounts(&fraTemps, QStringLiteral("lblLatestPMTCounts")),
      lblAverageCountsLabel(&fraTemps, QStringLiteral("lblAverageCountsLabel")),
      lblAverageCountsValue(&fraTemps, QStringLiteral("lblAverageCountsValue")),
      lblDecisionCountsLabel(&fraTemps, QStringLiteral("lblDecisionCountsLabel")),
      lblDecisionCountsValue(&fraTemps, QStringLiteral("lblDecisionCountsValue")),
      lblDarkCountsLabel(&fraTemps, QStringLiteral("lblDarkCountsLabel")),
      lblDarkCountsValue(&fraTemps, QStringLiteral("lblDarkCountsValue")),
      SScmdClose(&fraTemps, QStringLiteral("SScmdClose")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      imgListTemps(this, QStringLiteral("imgListTemps")),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    setHelpContextID(HelpContext);
    DesignControls();
    // The handlers are connected only after DesignControls has built the controls.
    connect(&SScmdClose, &Control::Click, this, &frmTemperature::SScmdClose_Click);
    connect(&SScmdPrint, &Control::Click, this, &frmTemperature::SScmdPrint_Click);
}

// Hands out the form as its ISubscriber base, the interface through which OnPublisherEvent is
// called.
ISubscriber *frmTemperature::ReturnMe()
{
    return this;
}

// Passes the error's number together with a trail built from the error's source, this screen's
// type name and the procedure name. The third argument is left empty.
void frmTemperature::ReportFailure(const ComError &error, const char *sProcedure) const
{
    ReportError(error.number(), ScreenTrail(error.source(), TypeName, QLatin1String(sProcedure)),
                QString());
}

void frmTemperature::Form_Load()
{
    // A failure here returns at once, so the limit, the decimal comma and the character set are
    // all skipped.
    try {
        LoadStrings();
        ApplyModeColors();
        ShowButtonPictures(*this, imgListTemps);
        const double toolbarHeight = SessionToolBar().Height();
        // Places the form just below the toolbar at full screen width. For example, a screen 600
        // high with a toolbar 40 high gives a top of 40 and a height of 560.
        Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
    } catch (const ComError &error) {
        ReportFailure(error, "Form_Load");
        return;
    }
    // A limit the formatter refuses is reported, and the ranges still get their decimal
    // comma and the screen its character set.
    try {
        ShowAmbientSystemLimit();
    } catch (const ComError &error) {
        ReportFailure(error, "Form_Load");
    }
    // Runs after ShowAmbientSystemLimit because it rewrites lblNormalSystemTemps, the caption that
    // step has just set. In the other order the limit's decimal point would stay.
    try {
        UseDecimalComma();
        SetFontCharset(*this);
    } catch (const ComError &error) {
        ReportFailure(error, "Form_Load");
    }
}

void frmTemperature::ShowAmbientSystemLimit()
{
    // A fresh Registry object supplies the high limit of the ambient system zone as text.
    const QString sLimit = New<Registry>()->Get(Settings::AmbientSystemHigh);
    // The system zone shows no lower limit, so its range reads "N/A  -  " followed by the
    // formatted high limit.
    lblNormalSystemTemps.setCaption(
        QStringLiteral("N/A  -  ") +
        SessionFormatter().FormatNumber(sLimit, CanonicalNumber, CanonicalNumber, 1, 0));
}

void frmTemperature::UseDecimalComma()
{
    // Any number format other than 2 leaves the captions exactly as they were set.
    if (System().Settings()->NumberFormat != DecimalComma)
        return;
    // Every '.' in each of the five range captions becomes ','. For example, "20.0 - 25.0" becomes
    // "20,0 - 25,0".
    for (Label *range : {&lblNormalReagentTemps, &lblNormalLuminometerTemps, &lblNormalMainTemps,
                         &lblNormalSystemTemps, &lblNormalElecTemps})
        range->setCaption(range->Caption().replace(QLatin1Char('.'), QLatin1Char(',')));
}

void frmTemperature::Form_Activate()
{
    try {
        RefreshScreen();
        SessionToolBar().SetHelpContext(HelpContextID());
    } catch (const ComError &error) {
        ReportFailure(error, "Form_Activate");
    }
}

bool frmTemperature::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(vData);
    try {
        // Other event IDs change nothing but still return true.
        if (lEventID == ResultDataEvent::Temperatures) {
            // The first reading loads the screen, hidden, as any use of it does.
            if (!IsLoaded())
                Load();
            RefreshScreen();
        }
        // False comes only from a ComError raised by IsLoaded or Load, because RefreshScreen
        // reports its own errors.
        return true;
    } catch (const ComError &error) {
        ReportFailure(error, "ISubscriber_OnPublisherEvent");
        return false;
    }
}

void frmTemperature::RefreshScreen()
{
    try {
        const InstrumentSystem &system = System();
        const Formatter &formatter = SessionFormatter();
        // The clock is read once per refresh, and that value becomes the time-read caption.
        const QDateTime now = m_clock();
        lblTimeReadValue.setCaption(formatter.FormatTime(now, system.Settings()->TimeFormat));
        // Pairs a zone's two-element label array with pointers to its latest and average getters,
        // so that both passes below walk the same five zones.
        struct Zone
        {
            ControlArray<Label> &values;
            double (InstrumentSystem::*latest)() const;
            double (InstrumentSystem::*average)() const;
        };
        const Zone zones[] = {
            {lblReagentTempsValue, &InstrumentSystem::ReagentTemperature,
             &InstrumentSystem::AverageReagentTemperature},
            {lblLuminometerTempsValue, &InstrumentSystem::LuminometerTemperature,
             &InstrumentSystem::AverageLuminometerTemperature},
            {lblMainTempsValue, &InstrumentSystem::MainCarouselTemperature,
             &InstrumentSystem::AverageMainCarouselTemperature},
            {lblSystemTempsValue, &InstrumentSystem::AmbientSystemTemperature,
             &InstrumentSystem::AverageAmbientSystemTemperature},
            {lblElecTempsValue, &InstrumentSystem::AmbientElectricalTemperature,
             &InstrumentSystem::AverageAmbientElectricalTemperature},
        };
        // Element 0 of each array gets the latest value; the pass below gives element 1 the
        // average. Both use the session's number format.
        for (const Zone &zone : zones)
            zone.values[0].setCaption(
                formatter.FormatDose((system.*zone.latest)(), 1, system.Settings()->NumberFormat));
        for (const Zone &zone : zones)
            zone.values[1].setCaption(
                formatter.FormatDose((system.*zone.average)(), 1, system.Settings()->NumberFormat));
        // The counts go through QString::number rather than the formatter, so the decimal-comma
        // setting does not apply to them.
        lblAverageCountsValue.setCaption(QString::number(system.AverageCounts()));
        lblDecisionCountsValue.setCaption(QString::number(system.DecisionCounts()));
        lblDarkCountsValue.setCaption(QString::number(system.DarkCounts()));
    } catch (const ComError &error) {
        // A failure partway through leaves the captions already written updated and the rest
        // showing earlier values.
        ReportFailure(error, "RefreshScreen");
    }
}

void frmTemperature::SScmdClose_Click()
{
    // Close only hides the form, so it stays loaded and keeps refreshing on each temperature
    // event.
    Hide();
    SessionToolBar().ShowHome();
}

void frmTemperature::SScmdPrint_Click()
{
    try {
        // The whole form is printed in landscape, and any ComError is reported instead of being
        // propagated.
        PrintScreenLandscape(*this);
    } catch (const ComError &error) {
        ReportFailure(error, "SScmdPrint_Click");
    }
}
