/*
 * Carries out a save. PlanSave decides, from the action's change flags and the lot numbers, what
 * to ask, write and reload, and a changed number of a stored lot stops at a question. The lot,
 * link and level rows are written in that order in one transaction: the link takes the lot's
 * ControlID, and the level takes the link's id. A failure cancels the action; a refusal is warned
 * of and swallowed, and any other ComError is raised again. BackUpControlData and
 * RestorePreviousControlData save and restore the boxes, the level list and the QC box around an
 * edit.
 */
#include "qc/frmControlEntry.h"

#include "components/Formatter.h"
#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Colors.h"
#include "platform/controls/VbError.h"
#include "qc/ControlActionSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/ControlSavePlan.h"
#include "qc/QCFieldRules.h"
#include "qc/QCQuestions.h"
#include "qc/WriteInOneTransaction.h"

// The closing half of an action: the writes of a save, parent before child, as one transaction
// that is committed whole or rolled back whole; the field backup and its restore; opening and
// closing the entry boxes.

namespace {

// The error number raised, with the unreadable text, when a date or number box cannot be read.
constexpr qint32 TypeMismatch = 13;
// The outer bevel value the action panels return to.
constexpr qint16 Raised = 2;

} // namespace

void frmControlEntry::SaveControl()
{
    PassOn("SaveControl", [this] {
        // The level boxes lock and the choice lists reopen before planning, while the
        // identification boxes stay open until the lot question is passed, so a return there
        // leaves them editable.
        SetLevelDataEditable(false);
        ResetActionPanels();
        SetChoiceListsOpen(true);
        const ControlSavePlan plan =
            PlanSave(m_action.changes,
                     m_objControlsCollab->Eof() ? QString() : m_objControlsCollab->LotNum(),
                     txtIDLot.Text());
        // The save ends here with nothing written.
        if (plan.askNewLot) {
            DisplayMessageBox(QCQuestion::NewLot, QCText(QCTexts::NewLot), MsgButtons::YesNo,
                              MsgIcon::Exclamation, 5000, MsgAnswer::No);
            return;
        }
        SetIdentificationEditable(false);
        try {
            // A plan without writes skips the transaction but still ends with a notice.
            if (plan.Writes()) {
                // The order of these writes is needed: the link reads the lot's ControlID, and the
                // level reads the link's id.
                WriteInOneTransaction(*m_objQCDEFactory, [&] {
                    if (plan.writeLot)
                        SaveControlData();
                    if (plan.writeLink)
                        SaveTestsControls();
                    if (plan.writeLevel)
                        SaveLevelData();
                });
            }
        } catch (const ComError &error) {
            // Nothing of a failed save stays: the rows written before the failing one went with
            // the transaction. The screen goes back to what is stored, the action's pending rows
            // dropped, so that the next action starts afresh; a failure other than a refusal is
            // then reported.
            const bool bRefused = error.number() == QCDERecordset::WriteRefused;
            if (bRefused)
                DisplayWarning(QCText(QCTexts::WriteRefused));
            CancelAction();
            if (!bRefused)
                throw;
            return;
        }
        // An editMode of 0 ends the action.
        m_action.editMode = 0;
        if (plan.reloadLotTests)
            cboControlLot_Click();
        if (plan.reloadNames)
            LoadControlNames();
        // The level list is reloaded and its first level is chosen, so the screen shows the stored
        // rows.
        ShowLevelList(true);
        LoadLevelList();
        if (lstLevel.ListCount() > 0)
            lstLevel.setListIndex(0);
        DisplayMessageBox(QCQuestion::Saved, QCText(plan.noticeText), MsgButtons::OK,
                          MsgIcon::Information, 0, MsgAnswer::OK);
        // The flags are reset last, so a later save without edits plans no writes.
        ResetChangeFlags();
    });
}

void frmControlEntry::SaveControlData()
{
    PassOn("SaveControlData", [this] {
        // The name is stored in upper case.
        m_objControlsCollab->SetControlName(txtIDName.Text().toUpper());
        m_objControlsCollab->SetSource(txtIDSource.Text());
        m_objControlsCollab->SetLotNum(txtIDLot.Text());
        // The box's text is first brought to one form by FormatDate and then read. An invalid date
        // raises the error before Update, so inside the transaction the lot row is not written.
        const QDate dExpiration =
            m_objFormatter->ReadDate(FormatDate(txtIDExpiration.Text(), m_nDateFormat, 1));
        if (!dExpiration.isValid())
            RaiseVbError(TypeMismatch, txtIDExpiration.Text());
        m_objControlsCollab->SetExpiration(dExpiration);
        m_objControlsCollab->Update();
    });
}

void frmControlEntry::SaveTestsControls()
{
    PassOn("SaveTestsControls", [this] {
        // The link takes the ControlID of the current lot row, whether just written or already
        // stored, and takes the test id from the test box's tag.
        m_objTestsControlsCollab->SetControlID(m_objControlsCollab->ControlID());
        m_objTestsControlsCollab->SetTestID(txtIDTest.Tag().toInt());
        m_objTestsControlsCollab->Update();
    });
}

void frmControlEntry::SaveLevelData()
{
    PassOn("SaveLevelData", [this] {
        // A test added in this action gives the new link's id; otherwise the chosen link's id is
        // used.
        m_objLevelsCollab->SetTestsControlsID(m_action.changes.testAdded
                                                  ? m_objTestsControlsCollab->TestsControlsID()
                                                  : ChosenLinkID());
        // In Edit mode the chosen level's entry is used; otherwise the first entry of the edit
        // list. LevelOfEntry trims the blanks, so "            3" gives 3.
        m_objLevelsCollab->SetLevelNum(LevelOfEntry(m_action.editMode == ControlActionSteps::Edit
                                                        ? lstLevel.Text()
                                                        : lstEditLevel.List(0)));
        // A target whose box still shows the text it was given keeps its value.
        m_objLevelsCollab->SetMean(StoredTarget(ShownTargets::Mean));
        m_objLevelsCollab->SetSD(StoredTarget(ShownTargets::SD));
        m_objLevelsCollab->SetLowLimit(StoredTarget(ShownTargets::LowLimit));
        m_objLevelsCollab->SetHighLimit(StoredTarget(ShownTargets::HighLimit));
        // The multiplier is stored as entered, without unit conversion.
        m_objLevelsCollab->SetSDMultiplier(EnteredValue(txtSDMultiplier, false));
        m_objLevelsCollab->SetUseForQC(chkQC.Value() == vbChecked);
        m_objLevelsCollab->Update();
    });
}

double frmControlEntry::EnteredValue(const TextBox &box, bool bConvertUnit)
{
    // The text is brought to one number form by FormatNumber and read as a double; an unreadable
    // text raises the type-mismatch error with the box's original text. The value is converted to
    // stored units only when asked.
    const QString sCanonical = FormatNumber(box.Text(), m_nNumberFormat, 1);
    bool bRead = false;
    const double dValue = sCanonical.toDouble(&bRead);
    if (!bRead)
        RaiseVbError(TypeMismatch, box.Text());
    return bConvertUnit ? ConvertUnit(dValue, StoredUnits) : dValue;
}

void frmControlEntry::ResetActionPanels()
{
    // The panels come up when the action ends, and with it whatever it opened.
    EndPickers();
    // Every action panel goes back to raised, button-face coloured and enabled.
    for (SSPanel &panel : SSpnlAction) {
        panel.setBevelOuter(Raised);
        panel.setBackColor(vbButtonFace);
        panel.setEnabled(true);
    }
    SScmdDeleteCancel.setCaption(QCText(QCTexts::Delete));
}

void frmControlEntry::SetIdentificationEditable(bool bEnable)
{
    fraControlEdit[1].setEnabled(bEnable);
    fraControlEdit[3].setEnabled(bEnable);
    // editsPending is shared with SetLevelDataEditable, so whichever of the two is called last
    // decides it.
    m_action.editsPending = bEnable;
    // The text boxes and the choice lists swap: boxes are shown while the identification is
    // editable, lists otherwise.
    for (TextBox *box : {&txtIDName, &txtIDLot, &txtIDTest})
        box->setVisible(bEnable);
    for (ComboBox *list : {&cboControlName, &cboControlLot, &cboControlTest})
        list->setVisible(!bEnable);
}

void frmControlEntry::SetLevelDataEditable(bool bEnable)
{
    fraEditTargetValues.setEnabled(bEnable);
    m_action.editsPending = bEnable;
}

void frmControlEntry::SetChoiceListsOpen(bool bOpen)
{
    fraControlEdit[0].setEnabled(bOpen);
    fraControlEdit[2].setEnabled(bOpen);
    cboControlTest.setEnabled(bOpen);
}

void frmControlEntry::BackUpControlData()
{
    m_sPrevSource = txtIDSource.Text();
    m_sPrevExpiration = txtIDExpiration.Text();
    m_sPrevMean = txtMean.Text();
    m_sPrevSD = txtSD.Text();
    m_sPrevSDMultiplier = txtSDMultiplier.Text();
    m_sPrevLowLimit = txtLowLimit.Text();
    m_sPrevHighLimit = txtHighLimit.Text();
    // The test is backed up by its id from the box's tag, not by its text.
    m_nPrevTestID = txtIDTest.Tag().toInt();
    m_sPrevLevels.clear();
    // The level list's entries are copied in order, so the restore can rebuild it as it was.
    for (qint32 i = 0; i < lstLevel.ListCount(); ++i)
        m_sPrevLevels.append(lstLevel.List(i));
    m_bPrevQCFlag = chkQC.Value() == vbChecked;
}

void frmControlEntry::RestorePreviousControlData()
{
    PassOn("RestorePreviousControlData", [this] {
        // Setting editMode to 0 ends the action before the boxes are restored.
        m_action.editMode = 0;
        const std::pair<TextBox *, const QString *> texts[] = {
            {&txtIDSource, &m_sPrevSource},
            {&txtIDExpiration, &m_sPrevExpiration},
            {&txtMean, &m_sPrevMean},
            {&txtSD, &m_sPrevSD},
            {&txtSDMultiplier, &m_sPrevSDMultiplier},
            {&txtLowLimit, &m_sPrevLowLimit},
            {&txtHighLimit, &m_sPrevHighLimit},
        };
        for (const auto &[box, text] : texts)
            box->setText(*text);
        // The tag is written back from the saved id, so a later link write uses the test shown
        // before the edit.
        txtIDTest.setTag(QString::number(m_nPrevTestID));
        chkQC.setValue(m_bPrevQCFlag ? vbChecked : vbUnchecked);
        lstLevel.Clear();
        for (const QString &entry : m_sPrevLevels)
            lstLevel.AddItem(entry);
        if (lstLevel.ListCount() > 0)
            lstLevel.setListIndex(0);
        ShowLevelList(true);
        // The lot object goes back to the shown lot: a dropped or rolled-back new lot must not
        // stay current for the next edit.
        if (cboControlLot.ListIndex() >= 0)
            m_objControlsCollab->FetchLot(ChosenLotID());
        // The test list's handler runs after the lot refetch, so it works on the restored lot.
        cboControlTest_Click();
        SetIdentificationEditable(false);
        SetLevelDataEditable(false);
        SetChoiceListsOpen(true);
        // The change flags are cleared, so the next save starts with no planned writes.
        ResetChangeFlags();
        SScmdDeleteCancel.setCaption(QCText(QCTexts::Delete));
    });
}
