#include "worklist/frmWorklistEntry.h"

#include "components/ErrorMonitor.h"
#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/LISLookUpRules.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

void frmWorklistEntry::SetupSubscriber(std::shared_ptr<EventChannel> objEC)
{
    PassOn("SetupSubscriber", [this, &objEC] {
        // A second call (a new session on a screen still loaded) replaces the subscriptions:
        // otherwise every event would reach the screen twice.
        if (m_objLISChannel)
            UnsubscribeLISEvents();
        m_objLISChannel = std::move(objEC);
        if (!m_objLISChannel) {
            m_lCookie5 = 0;
            m_lCookie6 = 0;
            m_lCookie7 = 0;
            return;
        }
        m_lCookie5 = m_objLISChannel->Subscribe(LISDataEvent::HostOrder, this);
        m_lCookie6 = m_objLISChannel->Subscribe(LISDataEvent::NoHostOrder, this);
        m_lCookie7 = m_objLISChannel->Subscribe(LISDataEvent::QueryError, this);
    });
}

void frmWorklistEntry::UnsubscribeLISEvents()
{
    m_objLISChannel->Unsubscribe(LISDataEvent::HostOrder, m_lCookie5);
    m_objLISChannel->Unsubscribe(LISDataEvent::NoHostOrder, m_lCookie6);
    m_objLISChannel->Unsubscribe(LISDataEvent::QueryError, m_lCookie7);
    m_objLISChannel.reset();
}

bool frmWorklistEntry::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    if (!AnswersHostQuery(m_sQueriedAccession, lEventID, vData.toString()))
        return true;
    bool bHandled = true;
    Reported(
        "ISubscriber_OnPublisherEvent",
        [this, lEventID, &vData] {
            EndHostQueryWait();
            switch (lEventID) {
            case LISDataEvent::HostOrder:
                HostOrderAnswered(vData.toString());
                break;
            case LISDataEvent::NoHostOrder:
                m_lMsgState = EntryMessageState::NoHostOrder;
                DisplayMessageForm(QString());
                break;
            case LISDataEvent::QueryError: {
                const ErrorRecord error = ErrorRecord::FromVariant(vData.toMap());
                SetQueryFocus();
                ReportError(error.Number,
                            ScreenTrail(error.Source, WorklistEntryTypeName(),
                                        QStringLiteral("ISubscriber_OnPublisherEvent")),
                            QString());
                break;
            }
            default:
                break;
            }
        },
        [&bHandled] { bHandled = false; });
    return bHandled;
}

// The link has stored the host's orders as pending for the accession: the entry is made from
// them with the cup and dilution typed meanwhile, and saved at once.
void frmWorklistEntry::HostOrderAnswered(const QString &sAccession)
{
    m_objPatWLCollab->HostOrderReceived();
    txtPatientAccession.setText(sAccession);
    const QStringList tests = GetLISTests(sAccession, WorklistKind::Patient);
    if (tests.isEmpty()) {
        // Orders that cannot be read have been reported already.
        if (m_lMsgState != EntryMessageState::LISOrdersUnreadable) {
            m_lMsgState = EntryMessageState::FoundEntryGone;
            DisplayMessageForm(QString());
        }
        return;
    }
    ShowPendingTests(tests);
    const QString sCupText = txtPatientCupNum.Text();
    SScmdSave_Click();
    // A save that went through begins the next entry, with the next cup proposed; a refused
    // one, or a cup in use that the operator still has to settle, keeps the entry.
    const bool bSaved = txtPatientAccession.Text().isEmpty();
    if (bSaved && chkAutoIncrement.Value() == vbChecked && !EmptyOrZero(sCupText))
        txtPatientAccession.SetFocus();
}
