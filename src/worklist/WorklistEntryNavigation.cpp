/*
 * Moves through the worklist of the current kind and shows or clears an entry on the kind's panel.
 * Browse steps the kind's record object through Step and MoveTo, re-reads the worklist when the
 * row reached has vanished, and ends in Display_Record. Display_Record stores the primary key in
 * m_lDisplayedKey, and LocateDisplayedRecord uses that key later to find the entry again or drop
 * it. Clear_Info resets that key and readies the panel for a new entry, proposing a cup number
 * when Auto Increment is on. The focus helpers ask EntryFocus which control to focus, and FocusBox
 * turns that answer into a control on this form.
 */
#include "worklist/frmWorklistEntry.h"

#include "components/AdjustorLevel.h"
#include "components/ComponentRegistry.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryFocus.h"
#include "worklist/ShownEntry.h"
#include "worklist/StartedEntry.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

namespace {

// Translates a move chosen by ShownEntry into a call on the record object. None leaves the current
// row as it is.
void MoveTo(WorklistCollab &objRecords, ShownEntry::Move move)
{
    switch (move) {
    case ShownEntry::Move::First:
        objRecords.MoveFirst();
        break;
    case ShownEntry::Move::Next:
        objRecords.MoveNext();
        break;
    case ShownEntry::Move::Previous:
        objRecords.MovePrevious();
        break;
    case ShownEntry::Move::Last:
        objRecords.MoveLast();
        break;
    case ShownEntry::Move::None:
        break;
    }
}

} // namespace

void frmWorklistEntry::SScmdPrevious_Click()
{
    Reported("SScmdPrevious_Click", [this] { Browse(false); });
}

void frmWorklistEntry::SScmdNext_Click()
{
    Reported("SScmdNext_Click", [this] { Browse(true); });
}

// Previous and Next never pass the first or the last entry; without an entry shown both start
// at the first.
void frmWorklistEntry::Browse(bool bForward)
{
    // A kind with no KindInfo has no worklist to browse, so nothing happens and no message is
    // shown.
    const WorklistKindInfo *kind = KindInfo(m_lEntryType);
    if (!kind)
        return;
    if (No_Records()) {
        NoEntriesToBrowse(*kind);
        return;
    }
    WorklistCollab &objRecords = KindCollab(m_lEntryType);
    Step(objRecords, m_bRecordDisplayed, bForward);
    // Going back to the primary key of the row the cursor now stands on tells whether that row is
    // still there after the step.
    if (!objRecords.GoToRec(objRecords.PrimaryKey())) {
        // The entry reached has left the worklist since it was read (the instrument finished
        // it): read afresh, the step is taken again from the entry shown while that is still
        // there, else from the first, as with no entry shown.
        Refresh_Worklist();
        // A key of 0 means no entry is shown, so no lookup is made and the step starts from the
        // first entry.
        const qint32 lShownKey = m_bRecordDisplayed ? m_lDisplayedKey : 0;
        const bool bShownFound = lShownKey != 0 && objRecords.GoToRec(lShownKey);
        const ShownEntry::Relocated shown = ShownEntry::AfterRelocate(lShownKey, bShownFound);
        if (No_Records()) {
            // An entry shown that has gone is no longer there to edit.
            if (shown == ShownEntry::Relocated::Gone) {
                m_bRecordDisplayed = false;
                Clear_Info();
            }
            NoEntriesToBrowse(*kind);
            return;
        }
        Step(objRecords, shown == ShownEntry::Relocated::Found, bForward);
    }
    Display_Record();
    m_bRecordDisplayed = true;
}

// Takes two moves. The first is the step itself, or a move to the first entry when bFromCurrent is
// false. The second corrects a step that ran past either end, judged from Bof and Eof after the
// first move.
void frmWorklistEntry::Step(WorklistCollab &objRecords, bool bFromCurrent, bool bForward)
{
    MoveTo(objRecords, ShownEntry::BrowseStep(bFromCurrent, bForward));
    MoveTo(objRecords, ShownEntry::BrowseStop(bForward, objRecords.Bof(), objRecords.Eof()));
}

void frmWorklistEntry::NoEntriesToBrowse(const WorklistKindInfo &kind)
{
    // The error flag is set and the kind's own no-entries message is raised. The empty string
    // makes the message table supply the text.
    bErrorFlag = true;
    m_lMsgState = kind.lNoEntriesState;
    DisplayMessageForm(QString());
}

void frmWorklistEntry::SSCmdAdd_Click()
{
    Reported("SSCmdAdd_Click", [this] {
        // With no entry marked as shown, the next Save adds a new entry rather than editing one.
        m_bRecordDisplayed = false;
        Clear_Info();
    });
}

void frmWorklistEntry::Display_Record()
{
    PassOn("Display_Record", [this] {
        ClearPendingLISTests();
        WorklistCollab *objRecords = CurrentCollab();
        if (!objRecords)
            return;
        // The key saved here is what later edits, deletes and relocations aim at, whichever row
        // the cursor ends on.
        m_lDisplayedKey = objRecords->PrimaryKey();
        switch (m_lEntryType) {
        case WorklistKind::Patient:
            m_patientPanel.Show(*m_objPatWLCollab, BirthDateText(m_objPatWLCollab->Birthdate()));
            break;
        case WorklistKind::Control:
            DisplayControl();
            break;
        case WorklistKind::Adjustor:
            DisplayAdjustor();
            break;
        // The default branch covers the verifier and any kind not named above. VerifierRangeValue
        // reads these boxes back by calling FormatNumber with its two format arguments in the
        // reverse order.
        default:
            m_verifierPanel.Show(
                *m_objVerWLCollab,
                FormatNumber(PlainDecimalText(m_objVerWLCollab->VerifierLowRange()), 1,
                             m_lNumberFormat),
                FormatNumber(PlainDecimalText(m_objVerWLCollab->VerifierHighRange()), 1,
                             m_lNumberFormat));
            break;
        }
        SetSCNFocus();
    });
}

// An entry whose control lot or adjustor is not set shows its cup with empty lists, so that
// nothing left in the panel from the entry shown before can be saved into it.
void frmWorklistEntry::DisplayControl()
{
    // Each list is filled by its own drop-down handler, which also clears the lists below it, and
    // is then matched by text. A name or lot that is no longer listed leaves every level under it
    // unselected.
    CtlWLCollab &objControl = *m_objCtlWLCollab;
    const qint32 lControlsID = objControl.ControlsID();
    m_controlPanel.ShowCupAndDilution(objControl);
    if (lControlsID == 0) {
        m_controlPanel.ClearLists();
        return;
    }
    m_objCtlData->Close();
    // A fresh data object is opened for each entry shown, and the control's name and lot are read
    // from it by ControlsID.
    m_objCtlData = New<CtlData>();
    m_objCtlData->Open();
    m_objCtlData->Find(lControlsID);
    cmbControlName_DropDown();
    GoToComboText(cmbControlName, m_objCtlData->ControlName());
    if (cmbControlName.ListIndex() < 0) {
        cmbControlLot.setListIndex(-1);
        cmbControlLevel.setListIndex(-1);
        return;
    }
    cmbControlLot_DropDown();
    GoToComboText(cmbControlLot, m_objCtlData->ControlLot());
    if (cmbControlLot.ListIndex() < 0) {
        cmbControlLevel.setListIndex(-1);
        return;
    }
    cmbControlLevel_DropDown();
    // The level is matched through its number as text, so a stored level of 2 selects the item
    // whose text is "2".
    GoToComboText(cmbControlLevel, QString::number(objControl.ControlLevel()));
}

void frmWorklistEntry::DisplayAdjustor()
{
    AdjWLCollab &objAdjustor = *m_objAdjWLCollab;
    // An adjustor ID of 0 shows only the cup, with empty lists. The lists follow the same cascade
    // as the control panel, and the lot label is set only once a kit lot has matched.
    const qint32 lAdjustorsID = objAdjustor.AdjustorsID();
    txtAdjustorCupNum.setText(CupNumberText(objAdjustor.SampleCupNum()));
    if (lAdjustorsID == 0) {
        m_adjustorPanel.ClearLists();
        return;
    }
    m_objAdjData->Close();
    m_objAdjData = New<AdjData>();
    m_objAdjData->Open();
    m_objAdjData->Find(lAdjustorsID);
    cmbAdjustorTest_DropDown();
    GoToComboText(cmbAdjustorTest, m_objAdjData->TestName());
    if (cmbAdjustorTest.ListIndex() < 0) {
        cmbAdjustorKitLot.setListIndex(-1);
        cmbAdjustorLevel.setListIndex(-1);
        lblAdjustorLotValue.setCaption(QString());
        return;
    }
    cmbAdjustorKitLot_DropDown();
    GoToComboText(cmbAdjustorKitLot, QString::number(m_objAdjData->KitLot()));
    if (cmbAdjustorKitLot.ListIndex() < 0) {
        lblAdjustorLotValue.setCaption(QString());
        cmbAdjustorLevel.setListIndex(-1);
        return;
    }
    lblAdjustorLotValue.setCaption(QString::number(m_objAdjData->AdjustorLot()));
    cmbAdjustorLevel_DropDown();
    // TextNumber gives 0 for a level code that has no text. No level is selected then, just as
    // cmbAdjustorLevel_DropDown leaves such levels out of the list.
    const qint32 lLevelText = AdjustorLevel::TextNumber(m_objAdjData->AdjustorLevel());
    if (lLevelText != 0)
        GoToComboText(cmbAdjustorLevel, EntryText(lLevelText));
    else
        cmbAdjustorLevel.setListIndex(-1);
}

void frmWorklistEntry::Clear_Info()
{
    PassOn("Clear_Info", [this] {
        // With the key reset, LocateDisplayedRecord and Delete_Record no longer aim at the entry
        // shown before.
        m_lDisplayedKey = 0;
        ClearPendingLISTests();
        switch (m_lEntryType) {
        case WorklistKind::Patient:
            m_patientPanel.OpenForNewEntry();
            SetSCNFocus();
            ProposeCupNumber(txtPatientCupNum);
            m_patientPanel.ClearDemographics();
            break;
        case WorklistKind::Control:
            m_controlPanel.OpenForNewEntry();
            ProposeCupNumber(txtControlCupNum);
            SetSCNFocus();
            m_controlPanel.ClearLists();
            break;
        case WorklistKind::Adjustor:
            // The adjustor panel has no OpenForNewEntry step and no dilution box.
            ProposeCupNumber(txtAdjustorCupNum);
            SetSCNFocus();
            m_adjustorPanel.ClearLists();
            break;
        case WorklistKind::Verifier:
            m_verifierPanel.OpenForNewEntry();
            ProposeCupNumber(txtVerifierCupNum);
            SetSCNFocus();
            m_verifierPanel.ClearFields();
            break;
        default:
            break;
        }
    });
}

// With Auto Increment ticked, the cup after the last one added on this screen, as the kind's
// record object proposes it, selected whole: the next cup typed replaces it.
void frmWorklistEntry::ProposeCupNumber(TextBox &txtCupNum)
{
    // The box is left empty when Auto Increment is off, or when m_nLastAddedCup is 0, which it is
    // after an edit or a delete that clears the panel. If it holds 5, the record object is told 5
    // and its NextSampleCupNum is shown.
    if (chkAutoIncrement.Value() != vbChecked || m_nLastAddedCup == 0) {
        txtCupNum.setText(QString());
        return;
    }
    WorklistCollab &objRecords = KindCollab(m_lEntryType);
    objRecords.SetNextSampleCupNum(m_nLastAddedCup);
    txtCupNum.setText(CupNumberText(objRecords.NextSampleCupNum()));
    SelectWholeText(txtCupNum);
}

void frmWorklistEntry::SelectWholeText(TextBox &txtBox)
{
    txtBox.setSelStart(0);
    // The selection runs over the whole text, so a cup number "12" gets start 0 and length 2.
    txtBox.setSelLength(static_cast<qint32>(txtBox.Text().size()));
}

bool frmWorklistEntry::No_Records()
{
    return PassOn("No_Records", [this] {
        WorklistCollab *objRecords = CurrentCollab();
        // The worklist is empty only when the record object is at both Bof and Eof. With no
        // current record object this returns false.
        return objRecords && objRecords->Bof() && objRecords->Eof();
    });
}

void frmWorklistEntry::Refresh_Worklist()
{
    PassOn("Refresh_Worklist", [this] {
        // The patient worklist is re-read through Fetch and the other three through Requery, the
        // same split as in Delete_Record and GetLatestStatus.
        m_objPatWLCollab->Fetch();
        m_objAdjWLCollab->Requery();
        m_objCtlWLCollab->Requery();
        m_objVerWLCollab->Requery();
    });
}

void frmWorklistEntry::GoToComboText(ComboBox &cmb, const QString &sText)
{
    PassOn("GoToComboText", [&cmb, &sText] {
        // Clearing the selection first means that text with no match leaves nothing selected. With
        // duplicates, the first match wins, and the comparison is exact.
        cmb.setListIndex(-1);
        for (qint32 i = 0; i < cmb.ListCount(); ++i) {
            if (cmb.List(i) == sText) {
                cmb.setListIndex(i);
                return;
            }
        }
    });
}

TextBox *frmWorklistEntry::KindCupBox(qint32 lKind)
{
    // The table is indexed by KindIndex in the order patient, control, adjustor, verifier. The
    // KindInfo guard keeps an unknown kind out of the table.
    static constexpr TextBox frmWorklistEntry::*boxes[] = {
        &frmWorklistEntry::txtPatientCupNum, &frmWorklistEntry::txtControlCupNum,
        &frmWorklistEntry::txtAdjustorCupNum, &frmWorklistEntry::txtVerifierCupNum};
    return KindInfo(lKind) ? &(this->*boxes[KindIndex(lKind)]) : nullptr;
}

TextBox *frmWorklistEntry::KindDilutionBox(qint32 lKind)
{
    // The adjustor's slot is null because that kind has no dilution box, so the adjustor gets
    // nullptr, as an unknown kind does.
    static constexpr TextBox frmWorklistEntry::*boxes[] = {
        &frmWorklistEntry::txtPatientDilution, &frmWorklistEntry::txtControlDilution, nullptr,
        &frmWorklistEntry::txtVerifierDilution};
    if (!KindInfo(lKind) || !boxes[KindIndex(lKind)])
        return nullptr;
    return &(this->*boxes[KindIndex(lKind)]);
}

void frmWorklistEntry::FocusBox(EntryFocus::Box box)
{
    using EntryFocus::Box;
    Control *control = nullptr;
    switch (box) {
    case Box::None:
        break;
    case Box::CupBox:
        control = KindCupBox(m_lEntryType);
        break;
    case Box::DilutionBox:
        control = KindDilutionBox(m_lEntryType);
        break;
    case Box::PatientAccession:
        control = &txtPatientAccession;
        break;
    case Box::PatientLast:
        control = &txtPatientLast;
        break;
    case Box::PatientID:
        control = &txtPatientID;
        break;
    case Box::SaveButton:
        control = &SScmdSave;
        break;
    case Box::ControlName:
        control = &cmbControlName;
        break;
    case Box::ControlDilutionTick:
        control = &chkControlDilution;
        break;
    case Box::AdjustorTest:
        control = &cmbAdjustorTest;
        break;
    case Box::AdjustorKitLot:
        control = &cmbAdjustorKitLot;
        break;
    case Box::VerifierAccession:
        control = &txtVerifierAccession;
        break;
    case Box::VerifierDilutionTick:
        control = &chkVerifierDilution;
        break;
    }
    // When EntryFocus returns None, or the kind has no such box, focus stays where it is.
    if (control)
        control->SetFocus();
}

void frmWorklistEntry::SetSCNFocus()
{
    PassOn("SetSCNFocus", [this] {
        TextBox *txtCupNum = KindCupBox(m_lEntryType);
        const EntryFocus::Box box =
            EntryFocus::CupBox(m_lEntryType, txtCupNum && txtCupNum->Enabled());
        FocusBox(box);
        // The cup the box holds stands selected whole, a proposed one also after a message: the
        // cup typed next replaces it.
        if (box == EntryFocus::Box::CupBox)
            SelectWholeText(*txtCupNum);
    });
}

void frmWorklistEntry::SetMDFFocus()
{
    PassOn("SetMDFFocus", [this] {
        const TextBox *txtDilution = KindDilutionBox(m_lEntryType);
        // EntryFocus is told whether the kind's dilution box exists and is enabled, and it picks
        // the box to focus from that.
        FocusBox(EntryFocus::DilutionBox(m_lEntryType, txtDilution && txtDilution->Enabled()));
    });
}

void frmWorklistEntry::SetQueryFocus()
{
    PassOn("SetQueryFocus", [this] {
        // The control focused after a host query depends on whether the last-name box, the ID box
        // and Save are enabled.
        FocusBox(EntryFocus::AfterHostQuery(m_lEntryType, txtPatientLast.Enabled(),
                                            txtPatientID.Enabled(), SScmdSave.Enabled()));
    });
}

void frmWorklistEntry::LocateDisplayedRecord()
{
    // A key of 0 means nothing is shown, so no record object is searched.
    WorklistCollab *objRecords = m_lDisplayedKey != 0 ? CurrentCollab() : nullptr;
    const bool bFound = objRecords && objRecords->GoToRec(m_lDisplayedKey);
    // Once the shown entry has gone, the panel is cleared and the shown flag is dropped, so the
    // next Save adds a new entry rather than editing one that is missing.
    if (ShownEntry::AfterRelocate(m_lDisplayedKey, bFound) == ShownEntry::Relocated::Gone) {
        Clear_Info();
        m_bRecordDisplayed = false;
    }
}

void frmWorklistEntry::ClearPendingLISTests()
{
    SSpnlPendingLISTests.setVisible(false);
    SSpnlPendingLISTests.setCaption(QString());
}
