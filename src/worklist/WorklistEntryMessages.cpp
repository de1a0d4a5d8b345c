/*
 * Shows the operator the message that matches the screen's message state and acts on the answer,
 * and closes the birth-date picker. DisplayMessageForm looks up the text, buttons, icon, title and
 * default answer by m_lMsgState, locks the forms and raises a new message box wired to
 * m_frmMsgForm_ButtonPressed. That handler turns the state and the button pressed into one
 * follow-up step, and most steps reset the state to None. The picker handlers re-enable the frame
 * that txtPatientBirth_Click locked.
 */
#include "worklist/frmWorklistEntry.h"

#include "dialogs/frmMessage.h"
#include "platform/controls/DoEvents.h"
#include "session/ScreenHelpers.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"

void frmWorklistEntry::DisplayMessageForm(const QString &sMessage)
{
    PassOn(
        "DisplayMessageForm",
        [this, &sMessage] {
            // No table entry for the current state means no box is raised and the forms stay as
            // they are.
            const EntryMessage *message = EntryMessageOf(m_lMsgState);
            if (!message)
                return;
            // A table text number of 0 takes its text from the caller. Callers that pass an empty
            // QString for such a state get no box.
            const QString sText = message->lText == 0 ? sMessage : EntryText(message->lText);
            if (sText.isEmpty())
                return;
            // The forms stay locked until an answer comes in, or until the body fails and the
            // second lambda unlocks them.
            EnableForms(false);
            // The answer of a box still up from before no longer reaches this screen.
            if (m_frmMsgForm)
                disconnect(m_frmMsgForm, nullptr, this, nullptr);
            m_frmMsgForm = new frmMessage;
            connect(m_frmMsgForm, &frmMessage::ButtonPressed, this,
                    &frmWorklistEntry::m_frmMsgForm_ButtonPressed);
            m_frmMsgForm->Display(sText, message->nButtons, message->nIcon,
                                  EntryText(message->lTitle), false, EntryMessageTimeOut,
                                  message->nDefaultResponse);
        },
        [] { EnableForms(true); });
}

void frmWorklistEntry::m_frmMsgForm_ButtonPressed(qint32 &lResponse)
{
    Reported(
        "m_frmMsgForm_ButtonPressed",
        [this, lResponse] {
            EnableForms(true);
            // The step depends on both the state and the button. Nothing leaves m_lMsgState
            // unchanged.
            switch (AnswerStepOf(m_lMsgState, lResponse)) {
            case EntryAnswerStep::Delete: {
                // The instrument may have started the entry, or taken it off the worklist,
                // while the question was up.
                const StartedEntry::DeleteNow now = DeleteNowOK();
                // The state goes back to None before the delete, which clears the panel and
                // re-reads the worklist.
                if (now == StartedEntry::DeleteNow::Allowed) {
                    m_lMsgState = EntryMessageState::None;
                    Delete_Record();
                } else {
                    // RefuseDelete sets a new state and raises a second box for the refusal.
                    DoEvents();
                    RefuseDelete(now);
                }
                break;
            }
            case EntryAnswerStep::NewEntry:
                m_lMsgState = EntryMessageState::None;
                Clear_Info();
                SetSCNFocus();
                break;
            case EntryAnswerStep::KeepEntry:
                m_lMsgState = EntryMessageState::None;
                SetQueryFocus();
                break;
            case EntryAnswerStep::GoOnPastAccession:
                SetQueryFocus();
                m_lMsgState = EntryMessageState::None;
                break;
            case EntryAnswerStep::CupBox:
                SetSCNFocus();
                m_lMsgState = EntryMessageState::None;
                break;
            case EntryAnswerStep::Nothing:
                break;
            }
        },
        [] { EnableForms(true); });
}

void frmWorklistEntry::KrovelCalendar1_Accept()
{
    Reported(
        "KrovelCalendar1_Accept",
        [this] {
            // Only Accept copies the picked date. Cancel keeps whatever the birth box already
            // held.
            txtPatientBirth.setText(KrovelCalendar1.SelectedDate());
            KrovelCalendar1.setVisible(false);
            fraContainer.setEnabled(true);
            FocusPhysicianAfterPicker();
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmWorklistEntry::KrovelCalendar1_Cancel()
{
    Reported(
        "KrovelCalendar1_Cancel",
        [this] {
            KrovelCalendar1.setVisible(false);
            fraContainer.setEnabled(true);
            FocusPhysicianAfterPicker();
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmWorklistEntry::FocusPhysicianAfterPicker()
{
    // The physician box is disabled while Skip Demographics is ticked, so focus is left alone
    // then.
    if (txtPatientPhysician.Enabled())
        txtPatientPhysician.SetFocus();
}
