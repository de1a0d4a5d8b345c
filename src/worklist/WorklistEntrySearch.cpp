/*
 * Runs the worklist entry screen's search, which is split across a button click and a later
 * signal. The click disables the forms and shows a modeless criteria dialog captioned for the
 * current kind. The dialog later answers through its SearchCriteria signal, which reaches
 * m_frmSearchCriteriaDialog_SearchCriteria. That handler re-enables the forms and then either puts
 * the focus back after a cancel or runs SearchKind. SearchKind restricts the kind's record object
 * and keeps in m_foundCriteria any criteria left for the found list, so the answer always works on
 * the kind that was current at the click.
 */
#include "worklist/frmWorklistEntry.h"

#include "dialogs/frmSearch.h"
#include "session/ScreenHelpers.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryFocus.h"
#include "worklist/FoundRecordRules.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

void frmWorklistEntry::SScmdSearch_Click()
{
    Reported(
        "SScmdSearch_Click",
        [this] {
            // Forms stay disabled while the dialog is open; only the answer handler or the early
            // return below enables them again.
            EnableForms(false);
            const WorklistKindInfo *kind = KindInfo(m_lEntryType);
            if (!kind) {
                EnableForms(true);
                return;
            }
            // Creates the dialog and connects its answer on first use, so this click's answer
            // arrives exactly once.
            frmSearch &dialog = SearchDialog();
            dialog.SetCaptions(kind->lSearchType);
            dialog.Show(vbModeless);
            // The focus goes to the first criterion only when the dialog is enabled.
            if (dialog.Enabled())
                dialog.txtSearchField[0].SetFocus();
            HandHelpToToolbar(SScmdSearch.HelpContextID());
        },
        [] { EnableForms(true); });
}

frmSearch &frmWorklistEntry::SearchDialog()
{
    if (!m_frmSearchCriteriaDialog) {
        m_frmSearchCriteriaDialog = new frmSearch;
        connect(m_frmSearchCriteriaDialog, &frmSearch::SearchCriteria, this,
                [this](bool bCancel, const QString &sField1, const QString &sField2,
                       const QString &sField3, const QString &sField4) {
                    m_frmSearchCriteriaDialog_SearchCriteria(bCancel, sField1, sField2, sField3,
                                                             sField4);
                });
    }
    return *m_frmSearchCriteriaDialog;
}

void frmWorklistEntry::m_frmSearchCriteriaDialog_SearchCriteria(bool bCancel,
                                                                const QString &sField1,
                                                                const QString &sField2,
                                                                const QString &sField3,
                                                                const QString &sField4)
{
    Reported(
        "m_frmSearchCriteriaDialog_SearchCriteria",
        [&] {
            // The dialog unloads itself after its answer; the next search takes a new one.
            m_frmSearchCriteriaDialog.clear();
            EnableForms(true);
            // Cleared before SearchKind, which fills only the parts the control and adjustor kinds
            // keep.
            m_foundCriteria = {};
            if (bCancel) {
                const TextBox *txtCupNum = KindCupBox(m_lEntryType);
                FocusBox(EntryFocus::AfterCancelledSearch(
                    m_lEntryType, txtCupNum ? txtCupNum->Text() : QString()));
            } else {
                // Cancel in the found list returns to the entry shown now.
                m_lKeyBeforeSearch = m_bRecordDisplayed ? m_lDisplayedKey : 0;
                Clear_Info();
                const bool bFound = SearchKind(sField1, sField2, sField3, sField4);
                if (!bFound || No_Records()) {
                    // SearchKind may already have filled criteria before the search failed, so
                    // they are cleared again.
                    m_foundCriteria = {};
                    bErrorFlag = true;
                    EndSearchWithMessage();
                } else {
                    DisplayFoundRes();
                }
            }
            // The help context goes back to the current kind's choice button, looked up by its
            // index; this is skipped when the kind is unknown.
            if (KindInfo(m_lEntryType))
                HandHelpToToolbar(SScmdChoice[KindIndex(m_lEntryType)].HelpContextID());
        },
        [] { EnableForms(true); });
}

// Restricts the kind's record object to the matches; the criteria that the record object does
// not match itself are kept for the found list. Every criterion reaches the store as a value.
bool frmWorklistEntry::SearchKind(const QString &sField1, const QString &sField2,
                                  const QString &sField3, const QString &sField4)
{
    const WorklistKindInfo *kind = KindInfo(m_lEntryType);
    if (!kind)
        return false;
    // The first field is always the cup number, whatever the kind.
    const qint16 nCup = CriterionNumber(sField1);
    switch (m_lEntryType) {
    case WorklistKind::Patient:
        // Patient and verifier record objects match every criterion themselves; control and
        // adjustor ones match only the cup.
        return m_objPatWLCollab->Search({nCup, sField2, sField3, sField4});
    case WorklistKind::Control:
        m_foundCriteria.controlName = sField2;
        m_foundCriteria.controlLot = sField3;
        m_foundCriteria.test = sField4;
        return m_objCtlWLCollab->Search(nCup);
    case WorklistKind::Adjustor:
        m_foundCriteria.test = sField2;
        m_foundCriteria.adjustorLot = CriterionNumber(sField3);
        return m_objAdjWLCollab->Search(nCup);
    // Covers the verifier kind and any other kind that has kind info; the fourth field is turned
    // into a level code first.
    default:
        return m_objVerWLCollab->Search({nCup, sField2, sField3, LevelCode(sField4)});
    }
}
