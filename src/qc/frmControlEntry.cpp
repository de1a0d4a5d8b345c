/*
 * Builds the control entry screen, connects its controls' events to their handlers, and opens the
 * store's objects on load and closes them on unload. Each activation clears the screen and reloads
 * the control names, but only until m_bPreventControlDataRefresh is set; the first such activation
 * sets it. Errors from loading, unloading and the handlers' trails reach ErrorChannel.
 * ErrorChannel withdraws any open question, then either hands the error to the global error
 * channel or logs it, shows a timed error box and unloads the screen. CreateQCDECollabObjects must
 * run before TakeDisplayFormats, which reads the settings object it creates.
 */
#include "qc/frmControlEntry.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/Formatter.h"
#include "components/QCData.h"
#include "components/QCEntryErrors.h"
#include "components/WorklistData.h"
#include "dialogs/frmMessage.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCQuestions.h"
#include "session/ErrorReporting.h"
#include "session/PickerLocale.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

namespace {

// Used only by the error box that ErrorChannel shows when no global error channel exists.
constexpr qint32 ErrorBoxTimeOut = 5000;

} // namespace

// Each control is given its container, and some containers are called on here, such as TabPage and
// the indexing of fraControlEdit. Members are initialised in declaration order, not in list order,
// so each container must be declared before the controls inside it. An array's two numbers are its
// first and last index: fraControlEdit's 0 and 3 cover the [0] to [3] used below.
frmControlEntry::frmControlEntry()
    : Form(QStringLiteral("frmControlEntry")), fraMain(this, QStringLiteral("fraMain")),
      lblTitle(&fraMain, QStringLiteral("lblTitle")),
      SStabControlEntry(this, QStringLiteral("SStabControlEntry"), 2),
      fraControlIdentification(&SStabControlEntry.TabPage(0),
                               QStringLiteral("fraControlIdentification")),
      fraControlEdit(&fraControlIdentification, QStringLiteral("fraControlEdit"), 0, 3),
      cboControlName(&fraControlEdit[0], QStringLiteral("cboControlName")),
      txtIDName(&fraControlEdit[0], QStringLiteral("txtIDName")),
      txtIDSource(&fraControlEdit[1], QStringLiteral("txtIDSource")),
      cboControlLot(&fraControlEdit[2], QStringLiteral("cboControlLot")),
      txtIDLot(&fraControlEdit[2], QStringLiteral("txtIDLot")),
      txtIDExpiration(&fraControlEdit[3], QStringLiteral("txtIDExpiration")),
      cboControlTest(&fraControlIdentification, QStringLiteral("cboControlTest")),
      txtIDTest(&fraControlIdentification, QStringLiteral("txtIDTest")),
      lstLevel(&fraControlIdentification, QStringLiteral("lstLevel")),
      lstEditLevel(&fraControlIdentification, QStringLiteral("lstEditLevel")),
      lblIDName(&fraControlIdentification, QStringLiteral("lblIDName")),
      lblIDSource(&fraControlIdentification, QStringLiteral("lblIDSource")),
      lblIDLot(&fraControlIdentification, QStringLiteral("lblIDLot")),
      lblIDExpiration(&fraControlIdentification, QStringLiteral("lblIDExpiration")),
      lblIDTest(&fraControlIdentification, QStringLiteral("lblIDTest")),
      lblIDLevel(&fraControlIdentification, QStringLiteral("lblIDLevel")),
      SSpnlAction(&fraControlIdentification, QStringLiteral("SSpnlAction"), 0, 3),
      fraLevelData(&SStabControlEntry.TabPage(0), QStringLiteral("fraLevelData")),
      fraTargetValues(&fraLevelData, QStringLiteral("fraTargetValues")),
      fraEditTargetValues(&fraLevelData, QStringLiteral("fraEditTargetValues")),
      lblReportingUnits(&fraEditTargetValues, QStringLiteral("lblReportingUnits")),
      lblUnitsValue(&fraEditTargetValues, QStringLiteral("lblUnitsValue")),
      lblMean(&fraEditTargetValues, QStringLiteral("lblMean")),
      txtMean(&fraEditTargetValues, QStringLiteral("txtMean")),
      lblSD(&fraEditTargetValues, QStringLiteral("lblSD")),
      txtSD(&fraEditTargetValues, QStringLiteral("txtSD")),
      lblSDMultiplier(&fraEditTargetValues, QStringLiteral("lblSDMultiplier")),
      txtSDMultiplier(&fraEditTargetValues, QStringLiteral("txtSDMultiplier")),
      lblLowLimit(&fraEditTargetValues, QStringLiteral("lblLowLimit")),
      txtLowLimit(&fraEditTargetValues, QStringLiteral("txtLowLimit")),
      lblHighLimit(&fraEditTargetValues, QStringLiteral("lblHighLimit")),
      txtHighLimit(&fraEditTargetValues, QStringLiteral("txtHighLimit")),
      SScmdCalculateLimits(&fraEditTargetValues, QStringLiteral("SScmdCalculateLimits")),
      chkQC(&fraEditTargetValues, QStringLiteral("chkQC")),
      SSpnlControlLevel(&SStabControlEntry.TabPage(0), QStringLiteral("SSpnlControlLevel")),
      lblAddControlLevel(&SSpnlControlLevel, QStringLiteral("lblAddControlLevel")),
      SSpnlControlLevels(&SSpnlControlLevel, QStringLiteral("SSpnlControlLevels"), 0, 8),
      SScmdCancelControlLevel(&SSpnlControlLevel, QStringLiteral("SScmdCancelControlLevel")),
      fraQCRule(&SStabControlEntry.TabPage(1), QStringLiteral("fraQCRule")),
      lblTestName(&fraQCRule, QStringLiteral("lblTestName")),
      cboTestNames(&fraQCRule, QStringLiteral("cboTestNames")),
      fraRuleSelection(&fraQCRule, QStringLiteral("fraRuleSelection")),
      optRule(&fraRuleSelection, QStringLiteral("optRule"), 0, 3),
      lblNumControl(&fraQCRule, QStringLiteral("lblNumControl")),
      cboNumControls(&fraQCRule, QStringLiteral("cboNumControls")),
      SScmdRuleCancel(&SStabControlEntry.TabPage(1), QStringLiteral("SScmdRuleCancel")),
      SSCmdRuleSave(&SStabControlEntry.TabPage(1), QStringLiteral("SSCmdRuleSave")),
      SScmdDeleteCancel(this, QStringLiteral("SScmdDeleteCancel")),
      SScmdSave(this, QStringLiteral("SScmdSave")), SScmdClose(this, QStringLiteral("SScmdClose")),
      KrovelCalendar1(this, QStringLiteral("KrovelCalendar1")),
      SSpnlControlTest(this, QStringLiteral("SSpnlControlTest")),
      lblAddControlTest(&SSpnlControlTest, QStringLiteral("lblAddControlTest")),
      SSpnlControlTests(&SSpnlControlTest, QStringLiteral("SSpnlControlTests"), 0, 71),
      SScmdCancelControlTest(&SSpnlControlTest, QStringLiteral("SScmdCancelControlTest")),
      imglstControlEntry(this, QStringLiteral("imglstControlEntry"))
{
    LayOutControls();
    ConnectHandlers();
}

frmControlEntry::~frmControlEntry() = default;

// Each table pairs a control with a member function, so every group of controls is connected by
// one loop.
void frmControlEntry::ConnectHandlers()
{
    const std::pair<SSCommand *, void (frmControlEntry::*)()> buttons[] = {
        {&SScmdCalculateLimits, &frmControlEntry::SScmdCalculateLimits_Click},
        {&SScmdCancelControlLevel, &frmControlEntry::SScmdCancelControlLevel_Click},
        {&SScmdCancelControlTest, &frmControlEntry::SScmdCancelControlTest_Click},
        {&SScmdClose, &frmControlEntry::SScmdClose_Click},
        {&SScmdDeleteCancel, &frmControlEntry::SScmdDeleteCancel_Click},
        {&SScmdSave, &frmControlEntry::SScmdSave_Click},
        {&SSCmdRuleSave, &frmControlEntry::SSCmdRuleSave_Click},
        {&SScmdRuleCancel, &frmControlEntry::SScmdRuleCancel_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);

    const std::pair<ComboBox *, void (frmControlEntry::*)()> lists[] = {
        {&cboControlName, &frmControlEntry::cboControlName_Click},
        {&cboControlLot, &frmControlEntry::cboControlLot_Click},
        {&cboControlTest, &frmControlEntry::cboControlTest_Click},
        {&cboTestNames, &frmControlEntry::cboTestNames_Click},
    };
    for (const auto &[list, handler] : lists)
        connect(list, &Control::Click, this, handler);
    // Clicking the level list, or moving the focus into either level list, runs the same handler.
    connect(&lstLevel, &Control::Click, this, &frmControlEntry::lstLevel_Click);
    connect(&lstLevel, &Control::GotFocus, this, &frmControlEntry::lstLevel_Click);
    connect(&lstEditLevel, &Control::GotFocus, this, &frmControlEntry::lstLevel_Click);

    // A control array is connected once for all of its members.
    SSpnlAction.Connect(&Control::Click, this, &frmControlEntry::SSpnlAction_Click);
    SSpnlControlLevels.Connect(&Control::Click, this, &frmControlEntry::SSpnlControlLevels_Click);
    SSpnlControlTests.Connect(&Control::Click, this, &frmControlEntry::SSpnlControlTests_Click);
    optRule.Connect(&Control::Click, this, &frmControlEntry::optRule_Click);
    connect(&SStabControlEntry, &SSTab::Click, this, &frmControlEntry::SStabControlEntry_Click);
    connect(&KrovelCalendar1, &KrovelCalendar::Accept, this,
            &frmControlEntry::KrovelCalendar1_Accept);
    connect(&KrovelCalendar1, &KrovelCalendar::Cancel, this,
            &frmControlEntry::KrovelCalendar1_Cancel);
    connect(&chkQC, &Control::Click, this, &frmControlEntry::chkQC_Click);
    // Only the mouse button reaches chkQC_MouseUp; the shift state and the position are dropped.
    connect(&chkQC, &Control::MouseUp, this,
            [this](qint16 Button, qint16, float, float) { chkQC_MouseUp(Button); });

    // Entering a box marks what the save writes.
    const std::pair<TextBox *, bool ControlChanges::*> flags[] = {
        {&txtIDName, &ControlChanges::identChanged},
        {&txtIDSource, &ControlChanges::identChanged},
        {&txtIDLot, &ControlChanges::lotChanged},
        {&txtIDExpiration, &ControlChanges::identChanged},
        {&txtMean, &ControlChanges::levelDataChanged},
        {&txtSD, &ControlChanges::levelDataChanged},
        {&txtSDMultiplier, &ControlChanges::levelDataChanged},
        {&txtLowLimit, &ControlChanges::levelDataChanged},
        {&txtHighLimit, &ControlChanges::levelDataChanged},
    };
    // The lambda captures the box and a pointer to a member, so EnteredBox gets this action's flag
    // by reference. The lot box sets lotChanged, the other identification boxes set identChanged,
    // and the value boxes set levelDataChanged.
    for (const auto &[box, flag] : flags)
        connect(box, &Control::GotFocus, this,
                [this, box, flag] { EnteredBox(*box, m_action.changes.*flag); });
    // The multiplier has no ShownTargets entry, so it gets only the key filter and no stored value
    // is dropped.
    connect(&txtSDMultiplier, &Control::KeyPress, this,
            [this](qint16 &KeyAscii) { LevelDataKeyPress(txtSDMultiplier, KeyAscii); });
    for (const auto target :
         {ShownTargets::Mean, ShownTargets::SD, ShownTargets::LowLimit, ShownTargets::HighLimit}) {
        // For the mean, the SD and the two limits, a key that the filter leaves nonzero counts as
        // typed. The box then drops its stored value, and its text is what a save will read. A
        // refused key, which the filter sets to 0, keeps the stored value.
        connect(&TargetBox(target), &Control::KeyPress, this, [this, target](qint16 &KeyAscii) {
            LevelDataKeyPress(TargetBox(target), KeyAscii);
            if (KeyAscii != 0)
                m_shownTargets.Typed(target);
        });
    }
    // The expiration and test boxes take no typing: a key or a click opens their picker.
    connect(&txtIDExpiration, &Control::KeyPress, this, [this](qint16 &KeyAscii) {
        // The key is cleared before the picker opens, so the box's text changes only through the
        // calendar.
        KeyAscii = 0;
        Reported(*this, "txtIDExpiration_KeyPress", [this] {
            OpenCalendar();
            KrovelCalendar1.SetFocus();
        });
    });
    // Only a left click opens the picker.
    connect(&txtIDExpiration, &Control::MouseUp, this, [this](qint16 Button, qint16, float, float) {
        if (Button == vbLeftButton)
            Reported(*this, "txtIDExpiration_Click", [this] { OpenCalendar(); });
    });
    // The test box likewise ignores every key and opens the test panel instead.
    connect(&txtIDTest, &Control::KeyPress, this, [this](qint16 &KeyAscii) {
        KeyAscii = 0;
        Reported(*this, "txtIDTest_KeyPress", [this] { DisplayTestPanel(); });
    });
    connect(&txtIDTest, &Control::MouseUp, this, [this](qint16 Button, qint16, float, float) {
        if (Button == vbLeftButton)
            Reported(*this, "txtIDTest_Click", [this] { DisplayTestPanel(); });
    });
    ConnectRightClickHelp();
}

// Wrapped in its own try block, a ComError here goes to ErrorChannel with a trail made of its
// description, its source and this procedure's name, each pair separated by SpacedBar().
void frmControlEntry::Form_Load()
{
    try {
        ApplyModeColors();
        // Each button's Tag is the key of its picture in the image list.
        for (SSCommand *button :
             {&SScmdClose, &SScmdDeleteCancel, &SScmdRuleCancel, &SScmdSave, &SSCmdRuleSave})
            button->setPicture(imglstControlEntry.Picture(button->Tag()));
        PlaceOnScreen();
        // From here on, a step that throws skips the rest of the loading.
        CreateQCDECollabObjects();
        // The calendar's locale follows the session language.
        KrovelCalendar1.setLocaleID(PickerLocaleOf(g_nLanguage));
        InitializeCaptions();
        SetFontCharset(*this);
        LoadNumControls();
        LoadQCRuleTests();
    } catch (const ComError &error) {
        ErrorChannel(error.number(),
                     error.description() + SpacedBar() + error.source() + SpacedBar() +
                         ControlEntryTypeName() + QStringLiteral("::Form_Load"),
                     QString());
    }
}

void frmControlEntry::Form_Activate()
{
    // The help context is updated on every activation, before the refresh check.
    Reported(*this, "Form_Activate", [this] {
        UpdateHelpContext();
        // Once the flag is set, later activations stop here until something clears it. The reset
        // below therefore runs once for each clearing.
        if (m_bPreventControlDataRefresh)
            return;
        // The flag is set before the reloading, so it stays set even when a later step throws.
        m_bPreventControlDataRefresh = true;
        // Formats saved on the settings screen show from this showing on.
        TakeDisplayFormats();
        DropPendingRows();
        m_action.editMode = 0;
        // A picker left up when the screen was left belongs to an action that ends here.
        EndPickers();
        // Every field and list is emptied before LoadControlNames refills the names.
        ClearControlInfo();
        ClearTestInfo();
        ClearLevelData();
        LoadControlNames();
        // A list that has entries but no chosen one gets its first entry.
        for (ComboBox *list : {&cboControlName, &cboControlLot, &cboControlTest}) {
            if (list->ListCount() > 0 && list->ListIndex() < 0)
                list->setListIndex(0);
        }
        if (lstLevel.ListCount() > 0)
            lstLevel.setListIndex(0);
        // The caption set next is then the one of the first tab.
        if (SStabControlEntry.Tab() != 0)
            SStabControlEntry.setTab(0);
        SStabControlEntry.setCaption(QCText(QCTexts::IdentificationTab));
        // Date formats 1 to 3 map to calendar orders 0 to 2, so format 2 gives order 1. Any other
        // format leaves the calendar's order as it was.
        if (m_nDateFormat >= 1 && m_nDateFormat <= 3)
            KrovelCalendar1.setDateOrder(m_nDateFormat - 1);
        ShowLevelList(true);
        SetChoiceListsOpen(true);
        SetIdentificationEditable(false);
        SetLevelDataEditable(false);
        ResetActionPanels();
        ResetChangeFlags();
        // The tab control and the main buttons are enabled last, after the edit states and panels
        // are reset.
        for (Control *control : std::initializer_list<Control *>{
                 &SStabControlEntry, &SScmdDeleteCancel, &SScmdClose, &SScmdSave})
            control->setEnabled(true);
    });
}

void frmControlEntry::Form_Unload(qint16 &Cancel)
{
    // Cancel is never set, so the unload always goes on.
    Q_UNUSED(Cancel);
    // A question still up is withdrawn: its answer must not reach an unloaded screen.
    if (m_frmMessage) {
        // Every connection from the message form to this screen is cut before the form is
        // released.
        disconnect(m_frmMessage, nullptr, this, nullptr);
        ReleaseForm(m_frmMessage);
        EnableForms(true);
    }
    try {
        // A failure while closing goes to ErrorChannel with this procedure's name in its trail.
        DestroyQCDECollabObjects();
    } catch (const ComError &error) {
        ErrorChannel(error.number(),
                     error.description() + SpacedBar() + error.source() + SpacedBar() +
                         ControlEntryTypeName() + QStringLiteral("::Form_Unload"),
                     QString());
    }
    // Because this comes after the catch, it runs whether or not closing failed.
    m_bFromStartupScreen = false;
}

void frmControlEntry::CreateQCDECollabObjects()
{
    // The factory comes first, because each object below comes from it.
    m_objQCDEFactory = New<QCDECollabFactory>();
    m_objLimitsCollab = m_objQCDEFactory->GetLimitsCollab();
    m_objControlsCollab = m_objQCDEFactory->GetControlsCollab();
    m_objControlNamesCollab = m_objQCDEFactory->GetControlNamesCollab();
    m_objLevelsCollab = m_objQCDEFactory->GetLevelsCollab();
    m_objRulesCollab = m_objQCDEFactory->GetRulesCollab();
    m_objTestsControlsCollab = m_objQCDEFactory->GetTestsControlsCollab();
    m_objTestsCollab = m_objQCDEFactory->GetTestsCollab();
    m_objTestLevelsCollab = m_objQCDEFactory->GetTestLevelsCollab();
    // Seven of the eight objects are opened as recordsets here; the limits object is not among
    // them.
    for (QCDERecordset *recordset : std::initializer_list<QCDERecordset *>{
             m_objControlsCollab.get(), m_objControlNamesCollab.get(), m_objLevelsCollab.get(),
             m_objRulesCollab.get(), m_objTestsControlsCollab.get(), m_objTestsCollab.get(),
             m_objTestLevelsCollab.get()})
        recordset->Open();
    // The settings object comes from its own factory, which is not kept after this line.
    m_objCollabSettings = New<CollabFactory>()->GetCollabSettings();
    m_objFormatter = New<Formatter>();
    // This must follow the settings object's creation on the line above.
    TakeDisplayFormats();
}

// Runs from CreateQCDECollabObjects on load and again on each activation that refreshes the
// screen.
void frmControlEntry::TakeDisplayFormats()
{
    m_nDateFormat = m_objCollabSettings->DateFormat();
    m_nNumberFormat = m_objCollabSettings->NumberFormat();
}

void frmControlEntry::DestroyQCDECollabObjects()
{
    // When no factory was made, nothing is closed, so an unload after a load that failed at its
    // first step does nothing here.
    if (!m_objQCDEFactory)
        return;
    // The limits object is closed before the seven recordsets and the settings object.
    m_objLimitsCollab->Close();
    for (QCDERecordset *recordset : std::initializer_list<QCDERecordset *>{
             m_objControlsCollab.get(), m_objControlNamesCollab.get(), m_objLevelsCollab.get(),
             m_objRulesCollab.get(), m_objTestsControlsCollab.get(), m_objTestsCollab.get(),
             m_objTestLevelsCollab.get()})
        recordset->Close();
    m_objCollabSettings->Close();
    // Every pointer is released only after every Close has run.
    m_objLimitsCollab.reset();
    m_objControlsCollab.reset();
    m_objControlNamesCollab.reset();
    m_objLevelsCollab.reset();
    m_objRulesCollab.reset();
    m_objTestsControlsCollab.reset();
    m_objQCDEFactory.reset();
    m_objTestsCollab.reset();
    m_objTestLevelsCollab.reset();
    m_objCollabSettings.reset();
    m_objFormatter.reset();
}

void frmControlEntry::LoadControlNames()
{
    PassOn("LoadControlNames", [this] {
        cboControlName.Clear();
        // The selection lists are emptied together with the names, so no list keeps entries from a
        // control that is no longer shown.
        ClearSelectionLists();
        m_objControlNamesCollab->FetchActive();
        // An empty result sets m_bNoControls and leaves the name list empty.
        m_bNoControls = m_objControlNamesCollab->Eof();
        if (m_bNoControls)
            return;
        // The loop starts from MoveFirst, so it reads every active name from the first one on.
        for (m_objControlNamesCollab->MoveFirst(); !m_objControlNamesCollab->Eof();
             m_objControlNamesCollab->MoveNext())
            cboControlName.AddItem(m_objControlNamesCollab->ControlName());
        // The first name is chosen whenever at least one name was read.
        cboControlName.setListIndex(0);
    });
}

void frmControlEntry::ErrorChannel(qint32 lNumber, const QString &sSource, const QString &sAddition)
{
    QString sAdditionText = sAddition;
    // A positive number, such as a ComError's, moves into the addition text and is replaced by
    // ScreenRunTimeError. Given 5, the addition becomes "5", replacing the one passed in. Zero or
    // a negative number passes through with the addition as given.
    if (lNumber > 0) {
        sAdditionText = QString::number(lNumber);
        lNumber = QCEntryError::ScreenRunTimeError;
    }
    const QString &sTrail = sSource;
    // A question still up is withdrawn, and the forms it disabled come back.
    if (m_frmMessage) {
        disconnect(m_frmMessage, nullptr, this, nullptr);
        ReleaseForm(m_frmMessage);
        EnableForms(true);
    }
    // With a global error channel, the error is reported and the screen stays loaded.
    if (g_objErrorChannel) {
        ReportError(lNumber, sTrail, sAdditionText);
        return;
    }
    // The event log gets the number and the trail, but not the addition.
    New<EventLog>()->WriteError(QString::number(lNumber) + QLatin1Char(' ') + sTrail);
    // Any earlier error box is released before a new one is made.
    ReleaseForm(m_frmErrorBox);
    m_frmErrorBox = new frmMessage;
    // The box shows the number, the trail and the addition on three lines, with OK and a critical
    // icon. It is passed ErrorBoxTimeOut and MsgAnswer::OK.
    m_frmErrorBox->Display(QString::number(lNumber) + QStringLiteral("\r\n") + sTrail +
                               QStringLiteral("\r\n") + sAdditionText,
                           MsgButtons::OK, MsgIcon::Critical, QString(), false, ErrorBoxTimeOut,
                           MsgAnswer::OK);
    // Without a global error channel, every error reaching here ends with the screen unloading
    // itself.
    Unload();
}
