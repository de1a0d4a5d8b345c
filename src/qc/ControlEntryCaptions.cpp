/*
 * Loads the screen's captions, including the action panels' captions and Tags, from the string
 * table. It wraps the shared formatter so that an invalid value shows as empty text, and converts
 * values between the stored unit and the test's reporting unit. It also points the toolbar's help
 * at what is on screen and sets up right-click help. ShowTarget records what each target box
 * showed together with its stored value. StoredTarget and ShownTarget use that recorded value when
 * m_shownTargets returns one for the box's current text, and otherwise read what was typed.
 */
#include "qc/frmControlEntry.h"

#include "components/ComError.h"
#include "components/Formatter.h"
#include "components/QCData.h"
#include "qc/ControlActionSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCQuestions.h"
#include "rules/ReportingUnit.h"
#include "session/ScreenDesign.h"
#include "session/ScreenToolBar.h"

#include <iterator>

// Captions from the string table, the two formatting wrappers around the screen's own
// formatter, the unit conversion, and the help topics of what the screen shows.

namespace {

// Each entry names a control, then its index within a control array or -1 for a single control,
// then the number of its text in the string table.
const CaptionText Captions[] = {
    {"fraControlIdentification", -1, 127},
    {"fraTargetValues", -1, 536},
    {"lblAddControlLevel", -1, 490},
    {"lblAddControlTest", -1, 491},
    {"lblHighLimit", -1, 253},
    {"lblIDExpiration", -1, 226},
    {"lblIDLevel", -1, 131},
    {"lblIDLot", -1, 132},
    {"lblIDName", -1, 135},
    {"lblIDSource", -1, 142},
    {"lblIDTest", -1, 542},
    {"lblLowLimit", -1, 322},
    {"lblMean", -1, 331},
    {"lblSD", -1, 483},
    {"lblSDMultiplier", -1, 484},
    {"lblTitle", -1, 126},
    {"SScmdCalculateLimits", -1, 100},
    {"SScmdCancelControlLevel", -1, 102},
    {"SScmdCancelControlTest", -1, 102},
    {"SScmdClose", -1, 112},
    {"SScmdDeleteCancel", -1, 177},
    {"SScmdSave", -1, 479},
    {"lblReportingUnits", -1, 450},
    {"fraQCRule", -1, 467},
    {"SScmdRuleCancel", -1, 102},
    {"SSCmdRuleSave", -1, 478},
    {"lblTestName", -1, 542},
    {"lblNumControl", -1, 1412},
    {"chkQC", -1, 1411},
    {"fraLevelData", -1, 1410},
    {"fraRuleSelection", -1, 1413},
    {"optRule", 0, 1456},
    {"optRule", 1, 592},
    {"optRule", 2, 591},
    {"optRule", 3, 1414},
};

// The action panels in their order: each one's caption and the action it starts, which the panel
// keeps in its Tag so that a click never depends on the texts of the language in use.
struct ActionPanel
{
    // The panel caption's number in the string table.
    qint32 lCaption;
    // The ControlActionSteps::Action the panel starts.
    qint32 nAction;
};
// Entry i is panel i, so panel 0 starts Edit; HelpTopicOf relies on the panel being the action
// minus one.
constexpr ActionPanel ActionPanels[] = {{QCTexts::Edit, ControlActionSteps::Edit},
                                        {QCTexts::AddControl, ControlActionSteps::AddControl},
                                        {QCTexts::AddTest, ControlActionSteps::AddTest},
                                        {QCTexts::AddLevel, ControlActionSteps::AddLevel}};

// The rules tab's caption number, set through setTabCaption because tab captions are not reached
// by ApplyCaptions.
constexpr qint32 RulesTabText = 467;

} // namespace

void frmControlEntry::InitializeCaptions()
{
    PassOnBar("InitializeCaptions", [this] {
        ApplyCaptions(*this, Captions, [](qint32 lText) { return QCText(lText); });
        // Panels past the end of ActionPanels keep whatever caption and Tag they already had.
        for (qint16 i = 0; i < qint16(std::size(ActionPanels)); ++i) {
            SSpnlAction[i].setCaption(QCText(ActionPanels[i].lCaption));
            SSpnlAction[i].setTag(QString::number(ActionPanels[i].nAction));
        }
        SStabControlEntry.setTabCaption(0, QCText(QCTexts::IdentificationTab));
        SStabControlEntry.setTabCaption(1, QCText(RulesTabText));
    });
}

QString frmControlEntry::FormatDate(const QVariant &vValue, qint32 nFromFormat, qint32 nToFormat)
{
    // Only InvalidValue becomes an empty string; any other formatter error goes on to the caller.
    return PassOnBar("FormatDate", [&] {
        try {
            return m_objFormatter->FormatDate(vValue, nFromFormat, nToFormat);
        } catch (const ComError &error) {
            if (error.number() != ComError::InvalidValue)
                throw;
            return QString();
        }
    });
}

QString frmControlEntry::FormatNumber(const QString &sText, qint32 nFromFormat, qint32 nToFormat)
{
    return PassOnBar("FormatNumber", [&] {
        try {
            // The formatter takes the target format before the source one, the reverse of this
            // wrapper's parameter order.
            return m_objFormatter->FormatNumber(sText, nToFormat, nFromFormat, -1, 0);
        } catch (const ComError &error) {
            if (error.number() != ComError::InvalidValue)
                throw;
            return QString();
        }
    });
}

double frmControlEntry::ConvertUnit(double dValue, qint16 nDirection)
{
    return PassOnBar("ConvertUnit", [&] {
        // With no current test the factor is 0, and what that means is left to InStorageUnit and
        // InReportingUnit.
        const double dFactor = m_objTestsCollab->Eof() ? 0 : m_objTestsCollab->UnitFactor();
        // StoredUnits converts into the storage unit; any other direction converts into the
        // reporting unit.
        return nDirection == StoredUnits ? InStorageUnit(dValue, dFactor)
                                         : InReportingUnit(dValue, dFactor);
    });
}

ShownUnit frmControlEntry::TestUnit()
{
    // No current test gives a default ShownUnit.
    return m_objTestsCollab->Eof()
               ? ShownUnit{}
               : ShownUnit{m_objTestsCollab->UnitFactor(), m_objTestsCollab->Decimals()};
}

TextBox &frmControlEntry::TargetBox(ShownTargets::Target target)
{
    // HighLimit, and any value outside the enum, fall through to txtHighLimit, so a box is always
    // returned.
    switch (target) {
    case ShownTargets::Mean:
        return txtMean;
    case ShownTargets::SD:
        return txtSD;
    case ShownTargets::LowLimit:
        return txtLowLimit;
    case ShownTargets::HighLimit:
        break;
    }
    return txtHighLimit;
}

void frmControlEntry::ShowTarget(ShownTargets::Target target, const QString &sShown, double dStored)
{
    TargetBox(target).setText(sShown);
    // The box and m_shownTargets get the same text, so a later read can compare the box against
    // what was shown.
    m_shownTargets.Show(target, sShown, dStored);
}

double frmControlEntry::StoredTarget(ShownTargets::Target target)
{
    const TextBox &box = TargetBox(target);
    const std::optional<double> dStored = m_shownTargets.Stored(target, box.Text());
    // A recorded value is returned as stored; otherwise the typed text is read through
    // EnteredValue with its flag true.
    return dStored ? *dStored : EnteredValue(box, true);
}

double frmControlEntry::ShownTarget(ShownTargets::Target target)
{
    const TextBox &box = TargetBox(target);
    const std::optional<double> dStored = m_shownTargets.Stored(target, box.Text());
    // Same lookup, but a recorded value is converted to the shown unit, and typed text is read
    // with the flag false.
    return dStored ? ConvertUnit(*dStored, ShownUnits) : EnteredValue(box, false);
}

void frmControlEntry::UpdateHelpContext()
{
    // Tab 1 is the rules tab, the one InitializeCaptions captions with RulesTabText.
    const ControlActionSteps::HelpTopic topic = ControlActionSteps::HelpTopicOf(
        m_bFromStartupScreen, SStabControlEntry.Tab() == 1, m_action.editMode);
    switch (topic.source) {
    case ControlActionSteps::Help::RulesTab:
        SessionToolBar().SetHelpContext(SStabControlEntry.HelpContextID());
        break;
    case ControlActionSteps::Help::Screen:
        SessionToolBar().SetHelpContext(HelpContextID());
        break;
    case ControlActionSteps::Help::ActionPanel:
        // topic.panel is Index of the action's panel, from HelpTopicOf's mode minus one.
        SessionToolBar().SetHelpContext(SSpnlAction[topic.panel].HelpContextID());
        break;
    case ControlActionSteps::Help::Unchanged:
        break;
    }
}

void frmControlEntry::ShowContextHelpMenu(Control &objControl, qint32 lHelpContextID)
{
    // Opened from the startup screen, right-click help shows nothing.
    if (m_bFromStartupScreen)
        return;
    auto *box = qobject_cast<TextBox *>(&objControl);
    // A text box is disabled for as long as PopupHelp runs and enabled again afterwards.
    if (box)
        box->setEnabled(false);
    SessionToolBar().PopupHelp(*this, lHelpContextID);
    if (box)
        box->setEnabled(true);
}

void frmControlEntry::ConnectRightClickHelp()
{
    // Each listed control gets a handler that reacts to the right button only and shows that
    // control's help topic.
    for (Control *control : std::initializer_list<Control *>{
             &txtIDName, &txtIDSource, &txtIDLot, &txtIDExpiration, &txtIDTest, &lstEditLevel,
             &lstLevel, &SScmdSave, &SScmdDeleteCancel, &txtMean, &txtSD, &txtSDMultiplier,
             &txtLowLimit, &txtHighLimit, &SScmdCalculateLimits}) {
        connect(control, &Control::MouseDown, this,
                [this, control](qint16 Button, qint16, float, float) {
                    if (Button != vbRightButton)
                        return;
                    // Delete has help; the same button as Cancel has none.
                    if (control == &SScmdDeleteCancel &&
                        SScmdDeleteCancel.Caption() != QCText(QCTexts::Delete))
                        return;
                    ShowContextHelpMenu(*control, control->HelpContextID());
                });
    }
    // The panels form a control array, so one handler serves them all and receives the clicked
    // panel's index.
    SSpnlAction.Connect(&Control::MouseDown, this, &frmControlEntry::SSpnlAction_MouseDown);
}

void frmControlEntry::SSpnlAction_MouseDown(qint16 Index, qint16 Button, qint16 Shift, float X,
                                            float Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Only a right press on a panel shows its help; the position and the Shift state are ignored.
    if (Button == vbRightButton)
        ShowContextHelpMenu(SSpnlAction[Index], SSpnlAction[Index].HelpContextID());
}
