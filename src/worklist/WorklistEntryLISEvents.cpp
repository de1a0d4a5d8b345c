#include "worklist/frmWorklistEntry.h"

#include "components/ErrorMonitor.h"
#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/WorklistEntryTrail.h"

namespace LISDataEvent {
inline constexpr qint32 HostOrder = 5;
inline constexpr qint32 NoHostOrder = 6;
inline constexpr qint32 QueryError = 7;
} // namespace LISDataEvent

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
    bool bHandled = true;
    Reported(
        "ISubscriber_OnPublisherEvent",
        [this, lEventID, &vData] {
            tmrLISTO.setEnabled(false);
            SSpnlLISWait.setVisible(false);
            EnableForms(true);
            switch (lEventID) {
            case LISDataEvent::HostOrder:
                HostOrderAnswered(vData.toInt());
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

// The host answered with an order: the LIS side has made a patient entry for it. The entry
// takes the cup and dilution typed meanwhile and is saved at once.
void frmWorklistEntry::HostOrderAnswered(qint32 lKey)
{
    m_objPatWLCollab->HostOrderReceived();
    const QString sCupText = txtPatientCupNum.Text();
    const QString sDilutionText = txtPatientDilution.Text();
    GoToFoundRecord(lKey);
    txtPatientCupNum.setText(sCupText);
    txtPatientDilution.setText(sDilutionText);
    SScmdSave_Click();
    if (chkAutoIncrement.Value() == vbChecked && !sCupText.isEmpty() &&
        sCupText != QLatin1String("0")) {
        m_objPatWLCollab->SetNextSampleCupNum(static_cast<qint16>(EntryNumber(sCupText)));
        txtPatientCupNum.setText(QString::number(m_objPatWLCollab->NextSampleCupNum()));
        txtPatientAccession.SetFocus();
    }
}
