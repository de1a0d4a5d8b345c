#include "worklist/frmWorklistEntry.h"

#include "components/Formatter.h"
#include "worklist/DupCupSteps.h"
#include "worklist/EntryBoxes.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/StartedEntry.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

void frmWorklistEntry::SScmdSave_Click()
{
    Reported("SScmdSave_Click", [this] {
        if (!Validate()) {
            bErrorFlag = true;
            return;
        }
        if (m_bRecordDisplayed)
            SaveShownEntry();
        else
            SaveNewEntry();
        m_bRecordDisplayed = false;
        bErrorFlag = false;
    });
}

// The edit goes to the entry shown (or chosen in the duplicate-cup list) and to no other: when
// that entry has gone, or may no longer be edited, nothing is written.
void frmWorklistEntry::SaveShownEntry()
{
    const qint32 lKey = m_lDisplayedKey;
    LocateDisplayedRecord();
    if (!EditNowOK(lKey)) {
        RefuseEdit();
        return;
    }
    if (m_lEntryType == WorklistKind::Patient &&
        !StartedEntry::EditKeepsCupAndDilution(
            m_objPatWLCollab->SampleStatus(), BoxNumber(txtPatientCupNum),
            m_objPatWLCollab->SampleCupNum(), BoxNumber(txtPatientDilution),
            m_objPatWLCollab->ManDilFact())) {
        RefuseEdit();
        return;
    }
    Save_Record();
    m_nLastAddedCup = 0;
    Clear_Info();
}

// A new patient is first compared with the freshly read worklist, unless a listing stands since
// a cup box was last left; the duplicate-cup list then finishes the save.
void frmWorklistEntry::SaveNewEntry()
{
    bool bAdd = true;
    if (DupCupSteps::SaveLooks(m_lEntryType, m_dupCupLook.check)) {
        Refresh_Worklist();
        bAdd = DisplayDSCR_II(txtPatientCupNum.Text());
    }
    if (bAdd) {
        Add_Record();
        Clear_Info();
    }
}

void frmWorklistEntry::RefuseEdit()
{
    Clear_Info();
    m_lMsgState = EntryMessageState::EditRefused;
    DisplayMessageForm(QString());
}

void frmWorklistEntry::SScmdDelete_Click()
{
    Reported("SScmdDelete_Click", [this] {
        if (m_bRecordDisplayed) {
            const StartedEntry::DeleteNow now = DeleteNowOK();
            if (now != StartedEntry::DeleteNow::Allowed) {
                RefuseDelete(now);
                return;
            }
            m_lMsgState = EntryMessageState::DeleteQuestion;
            DisplayMessageForm(QString());
            return;
        }
        m_nLastAddedCup = 0;
        Clear_Info();
    });
}

// The entry stays, and the operator is told why: the instrument has started it, or it has left
// the worklist, whose emptied panel then waits for a new entry.
void frmWorklistEntry::RefuseDelete(StartedEntry::DeleteNow now)
{
    if (now == StartedEntry::DeleteNow::Gone) {
        LocateDisplayedRecord();
        m_lMsgState = EntryMessageState::EntryGone;
    } else {
        m_lMsgState = EntryMessageState::DeleteRefused;
    }
    DisplayMessageForm(QString());
}

// Writes the panel into the record object's current entry in one Update: a failure on the way
// drops every value set, so nothing of a half-written panel stays behind to be written later.
void frmWorklistEntry::Save_Record()
{
    WorklistCollab &objRecords = KindCollab(m_lEntryType);
    PassOn(
        "Save_Record",
        [this] {
            switch (m_lEntryType) {
            case WorklistKind::Patient: {
                QDate dtBirth;
                if (!txtPatientBirth.Text().isEmpty()) {
                    const QString sInternal = FormatDate(txtPatientBirth.Text(), m_lDateFormat, 1);
                    if (!sInternal.isEmpty())
                        dtBirth = m_objFormatter->ReadDate(sInternal);
                }
                m_patientPanel.Write(*m_objPatWLCollab, dtBirth);
                break;
            }
            case WorklistKind::Control:
                m_controlPanel.Write(*m_objCtlWLCollab);
                break;
            case WorklistKind::Adjustor:
                m_adjustorPanel.Write(*m_objAdjWLCollab);
                break;
            default:
                m_verifierPanel.Write(*m_objVerWLCollab, VerifierRangeValue(txtVerifierLowRange),
                                      VerifierRangeValue(txtVerifierHighRange));
                break;
            }
        },
        [&objRecords] { objRecords.CancelUpdate(); });
}

double frmWorklistEntry::VerifierRangeValue(const TextBox &txtRange)
{
    if (txtRange.Text().isEmpty())
        return 0.0;
    const QString sInternal = FormatNumber(txtRange.Text(), m_lNumberFormat, 1);
    return sInternal.isEmpty() ? 0.0 : m_objFormatter->ReadNumber(sInternal);
}

void frmWorklistEntry::Add_Record()
{
    PassOn("Add_Record", [this] {
        m_nLastAddedCup = BoxNumber(*KindCupBox(m_lEntryType));
        KindCollab(m_lEntryType).AddNew();
        Save_Record();
    });
}

// Deletes the entry shown, and no other: when it has gone meanwhile nothing is deleted.
void frmWorklistEntry::Delete_Record()
{
    PassOn("Delete_Record", [this] {
        WorklistCollab &objRecords = KindCollab(m_lEntryType);
        if (m_lDisplayedKey != 0 && objRecords.GoToRec(m_lDisplayedKey)) {
            objRecords.Delete();
            if (m_lEntryType == WorklistKind::Patient)
                m_objPatWLCollab->Fetch();
            else
                objRecords.Requery();
        }
        cmbAdjustorTest_DropDown();
        cmbControlName_DropDown();
        Clear_Info();
        m_bRecordDisplayed = false;
    });
}

// The latest status of the entry with the key, read afresh; that entry is current afterwards.
bool frmWorklistEntry::GetLatestStatus(qint32 lKey, qint32 &lStatus)
{
    return PassOn("GetLatestStatus", [this, lKey, &lStatus] {
        lStatus = -1;
        WorklistCollab &objRecords = KindCollab(m_lEntryType);
        if (m_lEntryType == WorklistKind::Patient)
            m_objPatWLCollab->Fetch();
        else
            objRecords.Requery();
        if (No_Records())
            return false;
        objRecords.MoveFirst();
        if (lKey == 0 || !objRecords.GoToRec(lKey))
            return false;
        lStatus = objRecords.SampleStatus();
        return true;
    });
}

bool frmWorklistEntry::EditNowOK(qint32 lKey)
{
    return PassOn("EditNowOK", [this, lKey] {
        if (!KindInfo(m_lEntryType))
            return false;
        qint32 lStatus = -1;
        if (!GetLatestStatus(lKey, lStatus))
            return false;
        return StartedEntry::EditAllowed(m_lEntryType, lStatus);
    });
}

StartedEntry::DeleteNow frmWorklistEntry::DeleteNowOK()
{
    return PassOn("DeleteNowOK", [this] {
        qint32 lStatus = -1;
        if (!KindInfo(m_lEntryType) || !GetLatestStatus(m_lDisplayedKey, lStatus))
            return StartedEntry::DeleteNow::Gone;
        LocateDisplayedRecord();
        return StartedEntry::DeleteNowOf(m_lEntryType, true, lStatus);
    });
}
