/*
 * Handles the screen's commands and the answers to its questions. Click handlers run inside
 * Reported and helpers inside PassOn. A question is asked through DisplayMessageBox with a
 * QCQuestion id. When its box reports a button, m_frmMessage_ButtonPressed passes the question id
 * and the button to ControlCommandSteps::AnswerTo, which gives one follow-up action; the handler
 * then clears the question and re-enables the forms. The Delete/Cancel button takes its role from
 * its own caption, and the picker Cancel buttons go through it only while an action is under way.
 */
#include "qc/frmControlEntry.h"

#include "components/Formatter.h"
#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/VbError.h"
#include "qc/ControlActionSteps.h"
#include "qc/ControlCascadeSteps.h"
#include "qc/ControlCommandSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

#include <QDate>

// The bottom buttons, the limit calculation, the pickers' buttons, the date picker, the tab
// switch, and the one place where the answers to the screen's questions arrive.

namespace {

// Error number raised when a text cannot be read as a number or as a date.
constexpr qint32 TypeMismatch = 13;

double ReadNumber(const QString &sCanonical)
{
    bool bRead = false;
    const double dValue = sCanonical.toDouble(&bRead);
    if (!bRead)
        RaiseVbError(TypeMismatch, sCanonical);
    return dValue;
}

} // namespace

void frmControlEntry::SScmdCalculateLimits_Click()
{
    Reported(*this, "SScmdCalculateLimits_Click", [this] {
        // The flag is set before the presence check, so even a refused calculation marks the level
        // data as changed.
        m_action.changes.levelDataChanged = true;
        if (!LimitValuesPresent(txtMean.Text(), txtSD.Text(), txtSDMultiplier.Text())) {
            DisplayMessageBox(QCQuestion::LimitValuesMissing, QCText(QCTexts::LimitValuesMissing),
                              MsgButtons::OK, MsgIcon::Critical, 0, MsgAnswer::OK);
            return;
        }
        // A text the formatter refuses fails here, before a limit changes.
        const auto canonical = [this](const TextBox &box) {
            // A text the formatter cannot turn into a number raises TypeMismatch in ReadNumber,
            // and Reported receives it; both limits are then left as they were.
            return ReadNumber(m_objFormatter->FormatNumber(box.Text(), 1, m_nNumberFormat, -1, 0));
        };
        // A mean or SD still shown as it was given counts with the value behind its text.
        const auto shown = [&](ShownTargets::Target target) {
            const TextBox &box = TargetBox(target);
            // A value comes back only while the box still holds the text it was shown with, so a
            // retyped mean or SD falls back to reading the text.
            const std::optional<double> dStored = m_shownTargets.Stored(target, box.Text());
            // The stored value is converted to shown units so that it matches a typed value, which
            // is already in the unit the user sees.
            return dStored ? ConvertUnit(*dStored, ShownUnits) : canonical(box);
        };
        const double dMean = shown(ShownTargets::Mean);
        const double dSD = shown(ShownTargets::SD);
        // The multiplier is always read from its text, since it has no stored unit.
        const double dMultiplier = canonical(txtSDMultiplier);
        const std::pair<ShownTargets::Target, double> limits[] = {
            {ShownTargets::LowLimit, m_objLimitsCollab->CalcLowLimit(dMean, dSD, dMultiplier)},
            {ShownTargets::HighLimit, m_objLimitsCollab->CalcHighLimit(dMean, dSD, dMultiplier)},
        };
        // Each limit is kept as calculated and shown as it will show once stored.
        const ShownUnit unit = TestUnit();
        for (const auto &[target, dLimit] : limits) {
            // The limit is computed in shown units from the inputs; only the result of
            // CalculatedLimit is converted to stored units before it is displayed.
            const double dStored = ConvertUnit(CalculatedLimit(dLimit), StoredUnits);
            ShowTarget(target, ShownValueText(dStored, unit, m_nNumberFormat).value_or(QString()),
                       dStored);
        }
    });
}

void frmControlEntry::SScmdCancelControlLevel_Click()
{
    CancelFromPicker(SSpnlControlLevel);
}

void frmControlEntry::SScmdCancelControlTest_Click()
{
    CancelFromPicker(SSpnlControlTest);
}

void frmControlEntry::CancelFromPicker(SSPanel &picker)
{
    // The picker is hidden first, so it closes even when no action is running.
    picker.setVisible(false);
    // A picker cancels the action that opened it; while browsing the same button is Delete,
    // which a picker must never reach.
    if (m_action.editMode != 0)
        SScmdDeleteCancel_Click();
}

void frmControlEntry::SScmdClose_Click()
{
    Reported(*this, "SScmdClose_Click", [this] {
        // With edits pending the screen stays open, and the answer to CloseWithEdits decides
        // whether it closes.
        if (m_action.editsPending) {
            DisplayMessageBox(QCQuestion::CloseWithEdits, QCText(QCTexts::CloseWithEdits),
                              MsgButtons::YesNo, MsgIcon::Exclamation, 0, MsgAnswer::Yes);
            return;
        }
        CloseScreen();
    });
}

void frmControlEntry::CloseScreen()
{
    // A screen opened from the startup screen unloads itself; otherwise the session toolbar's home
    // is shown.
    if (m_bFromStartupScreen)
        Unload();
    else
        SessionToolBar().ShowHome();
}

void frmControlEntry::m_frmMessage_ButtonPressed(qint32 &nButton)
{
    // Only the box of the question on screen is listened to; the question is answered now, and
    // unless the answer asks a new one the forms come back whatever happens below.
    const QPointer<frmMessage> box = m_frmMessage;
    const ControlCommandSteps::Answer answer = ControlCommandSteps::AnswerTo(
        m_nQuestion, nButton == MsgAnswer::Yes, nButton == MsgAnswer::No);
    // The question is cleared before the answer runs, so a question that the answer asks is not
    // wiped out afterwards.
    m_nQuestion = QCQuestion::None;
    Reported(*this, "m_frmMessage_ButtonPressed", [this, answer] {
        using ControlCommandSteps::Answer;
        switch (answer) {
        case Answer::ValidateThenSave:
            // A failed validation shows its own warning box, and the check at the end then leaves
            // that new box in place.
            if (Validate())
                SaveControl();
            break;
        case Answer::CancelThenClose:
            // Leaving drops the edit as Cancel does, so nothing of it waits for a later save.
            CancelAction();
            CloseScreen();
            break;
        case Answer::RestoreAndResetPanels:
            RestorePreviousControlData();
            ResetActionPanels();
            break;
        case Answer::DeleteLotOrTest:
            ControlDeleteAll();
            break;
        case Answer::AskDeleteLevel:
            ControlDeleteCurrentLevelQuery();
            break;
        case Answer::DeleteLevel:
            ControlDeleteCurrentLevel();
            break;
        case Answer::NewLotThenSave:
            // AddLotSetup runs first so that the following save goes in as a new lot.
            AddLotSetup();
            SaveControl();
            break;
        case Answer::RestoreEdit:
            RestorePreviousControlData();
            break;
        case Answer::StoreRuleChange:
            UpdateQCRule(true);
            break;
        case Answer::RestoreRule:
            RestorePrevRuleData();
            break;
        case Answer::RestoreLevelQCFlag:
            // Puts the QC box back to the state it had before the change the question asked about.
            chkQC.setValue(m_bPrevQCFlag ? vbChecked : vbUnchecked);
            break;
        case Answer::Nothing:
            break;
        }
    });
    // The old box is disconnected and the forms re-enabled only if no new box replaced it; a new
    // question keeps the forms disabled until it is answered.
    if (m_frmMessage == box) {
        if (m_frmMessage)
            disconnect(m_frmMessage, nullptr, this, nullptr);
        m_frmMessage.clear();
        EnableForms(true);
    }
}

void frmControlEntry::SScmdDeleteCancel_Click()
{
    Reported(*this, "SScmdDeleteCancel_Click", [this] {
        // The caption is compared with the cancel-edit, cancel-add and delete texts. A caption
        // matching none of them does nothing, but the reset below still runs.
        switch (ControlCommandSteps::DeleteCancelCommand(
            SScmdDeleteCancel.Caption(), QCText(QCTexts::CancelEdit), QCText(QCTexts::CancelAdd),
            QCText(QCTexts::Delete))) {
        case ControlCommandSteps::Command::CancelAction:
            CancelAction();
            break;
        case ControlCommandSteps::Command::Delete:
            DeleteControl();
            break;
        case ControlCommandSteps::Command::Nothing:
            break;
        }
        // Delete only asks the DeleteAll question, so this reset back to browsing (editMode 0)
        // happens before the answer performs any deletion.
        ResetActionPanels();
        SetIdentificationEditable(false);
        SetLevelDataEditable(false);
        m_action.editMode = 0;
        UpdateHelpContext();
    });
}

void frmControlEntry::CancelAction()
{
    PassOn("CancelAction", [this] {
        // Rows added during the action are dropped and the pickers closed before anything is
        // restored.
        DropPendingRows();
        EndPickers();
        // With no controls there is nothing to restore, so the screen is activated again from
        // browsing mode.
        if (m_bNoControls) {
            m_bPreventControlDataRefresh = false;
            m_action.editMode = 0;
            Form_Activate();
        } else {
            RestorePreviousControlData();
        }
    });
}

void frmControlEntry::EnableCalendarNeighbours(bool bEnable)
{
    // These stay disabled while the calendar is open, so no other command starts until the date is
    // accepted or cancelled.
    for (Control *control : std::initializer_list<Control *>{
             &fraControlEdit[3], &SStabControlEntry, &SScmdDeleteCancel, &SScmdClose, &SScmdSave})
        control->setEnabled(bEnable);
}

void frmControlEntry::KrovelCalendar1_Accept()
{
    Reported(*this, "KrovelCalendar1_Accept", [this] {
        const QString sChosen = KrovelCalendar1.SelectedDate();
        // The picked date is converted into format 1 before it is read; an unreadable result
        // raises TypeMismatch.
        const QDate dChosen = m_objFormatter->ReadDate(FormatDate(sChosen, m_nDateFormat, 1));
        if (!dChosen.isValid())
            RaiseVbError(TypeMismatch, sChosen);
        // A refused date leaves the calendar open and its neighbours disabled, so the user picks
        // again.
        if (!ExpirationAccepted(dChosen, QDate::currentDate())) {
            DisplayMessageBox(QCQuestion::ExpirationNotAfterToday,
                              QCText(QCTexts::ExpirationNotAfterToday), MsgButtons::OK,
                              MsgIcon::Exclamation, 0, MsgAnswer::OK);
            return;
        }
        txtIDExpiration.setText(FormatDate(sChosen, m_nDateFormat, m_nDateFormat));
        EnableCalendarNeighbours(true);
        txtIDTest.SetFocus();
        // The calendar is hidden only after the focus moves to the test box.
        KrovelCalendar1.setVisible(false);
    });
}

void frmControlEntry::KrovelCalendar1_Cancel()
{
    KrovelCalendar1.setVisible(false);
    EnableCalendarNeighbours(true);
}

void frmControlEntry::SScmdSave_Click()
{
    Reported(*this, "SScmdSave_Click", [this] {
        // While browsing there is nothing to save, and Validate is not run.
        if (m_action.editMode == 0)
            return;
        if (Validate())
            SaveControl();
    });
}

void frmControlEntry::SSpnlControlLevels_Click(qint16 Index)
{
    Reported(*this, "SSpnlControlLevels_Click", [this, Index] {
        // A level the test has already is drawn taken and disabled: it is not chosen again. A
        // level chosen with no action under way would open the browsed level for editing.
        if (m_action.editMode == 0 || !SSpnlControlLevels[Index].Enabled())
            return;
        const QString sCaption = SSpnlControlLevels[Index].Caption();
        lstEditLevel.Clear();
        // lstEditLevel holds only the chosen level; Validate reads its first entry.
        lstEditLevel.AddItem(LevelEntry(sCaption.toInt()));
        // In an edit, the browsed level's entry is replaced by the chosen number. In an add, the
        // list stays as it is and levelAdded records the new level.
        if (m_action.editMode == ControlActionSteps::Edit) {
            if (lstLevel.ListIndex() >= 0)
                lstLevel.RemoveItem(lstLevel.ListIndex());
            lstLevel.AddItem(LevelEntry(sCaption.toInt()));
        } else {
            m_action.changes.levelAdded = true;
        }
        // Entries are compared after trimming with the caption, which is the level number; if
        // several match, the last one stays chosen.
        for (qint32 i = 0; i < lstLevel.ListCount(); ++i) {
            if (lstLevel.List(i).trimmed() == sCaption)
                lstLevel.setListIndex(i);
        }
        SSpnlControlLevel.setVisible(false);
        SetLevelDataEditable(true);
        m_action.changes.levelDataChanged = true;
        txtMean.SetFocus();
    });
}

void frmControlEntry::SSpnlControlTests_Click(qint16 Index)
{
    Reported(*this, "SSpnlControlTests_Click", [this, Index] {
        if (m_action.editMode == 0)
            return;
        const SSPanel &button = SSpnlControlTests[Index];
        txtIDTest.setText(button.Caption());
        txtIDTest.setTag(button.Tag());
        txtIDTest.setVisible(true);
        cboControlTest.setVisible(false);
        // As in cboControlTest_Click, a missing test row leaves the units and the QC box as they
        // were.
        m_objTestsCollab->Fetch(button.Tag().toInt());
        if (!m_objTestsCollab->Eof()) {
            lblUnitsValue.setCaption(m_objTestsCollab->Units());
            chkQC.setVisible(m_objTestsCollab->QCAllowed());
        }
        SSpnlControlTest.setVisible(false);
        m_action.changes.testChanged = true;
        // lstLevel_Click then decides through LevelClickOf whether the level picker opens next.
        lstLevel_Click();
    });
}

void frmControlEntry::SStabControlEntry_Click(qint16 PreviousTab)
{
    Q_UNUSED(PreviousTab);
    Reported(*this, "SStabControlEntry_Click", [this] {
        // Tab 1 holds the QC rules; its two buttons replace Delete and Save and sit in the same
        // place (see RuleButtonTop).
        const bool bRules = SStabControlEntry.Tab() == 1;
        SScmdDeleteCancel.setVisible(!bRules);
        SScmdSave.setVisible(!bRules);
        SScmdRuleCancel.setVisible(bRules);
        SSCmdRuleSave.setVisible(bRules);
        if (bRules) {
            SScmdRuleCancel.ZOrder(0);
            SSCmdRuleSave.ZOrder(0);
            // The rules tab follows the test chosen on the first tab when its list has that test;
            // a negative index leaves the list as it was.
            const qint32 nChoice =
                ControlCascadeSteps::RuleTestIndex(cboTestNames.Items(), cboControlTest.Text());
            if (nChoice >= 0)
                cboTestNames.setListIndex(nChoice);
        } else {
            SStabControlEntry.setCaption(QCText(QCTexts::IdentificationTab));
            SScmdDeleteCancel.ZOrder(0);
            SScmdSave.ZOrder(0);
            // The stored test comes back only while browsing: during an add or edit it would
            // replace the test and targets being entered with those of the lot shown before.
            if (!m_bNoControls && m_action.editMode == 0)
                cboControlTest_Click();
        }
        UpdateHelpContext();
    });
}

void frmControlEntry::DisplayWarning(const QString &sMessage)
{
    PassOn("DisplayWarning", [this, &sMessage] {
        // The period is added here, so callers pass the message without one.
        DisplayMessageBox(QCQuestion::Warning, sMessage + QLatin1Char('.'), MsgButtons::OK,
                          MsgIcon::Critical, 0, MsgAnswer::OK);
    });
}
