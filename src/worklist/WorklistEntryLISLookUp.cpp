#include "worklist/frmWorklistEntry.h"

#include "components/LISLink.h"
#include "components/WorklistErrors.h"
#include "session/LISActivity.h"
#include "session/ScreenHelpers.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/LISLookUpRules.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

namespace {

constexpr qint32 PendingTestsText = 400;

} // namespace

void frmWorklistEntry::txtPatientAccession_Validate()
{
    Reported("txtPatientAccession_Validate", [this] {
        if (m_bSwitchingKind)
            return;
        PendingLISTests(txtPatientAccession.Text(), WorklistKind::Patient);
    });
}

// A failure of any kind goes on under the number of a failed look-up; its trail still names
// where it failed (the link not open, the LIS not set up in the session, the store).
void frmWorklistEntry::PendingLISTests(const QString &sAccession, qint32 lKind)
{
    try {
        PassOn(
            "PendingLISTests",
            [this, &sAccession, lKind] {
                if (!LISLookUpWanted(m_nLISMode, sAccession, m_bRecordDisplayed))
                    return;
                const QStringList tests = GetLISTests(sAccession, lKind);
                if (!tests.isEmpty())
                    ShowPendingTests(tests);
                else if (m_nLISMode == LISMode::HostQuery)
                    AskHost(sAccession);
            },
            [this] { EndHostQueryWait(); });
    } catch (const ComError &error) {
        throw ComError(WorklistError::LISLookUpError, error.source(), error.description());
    }
}

// Fills the patient from the first pending order and gives the codes of all of them. A look-up
// that cannot be read says so and counts as nothing pending.
QStringList frmWorklistEntry::GetLISTests(const QString &sAccession, qint32 lKind)
{
    return PassOn("GetLISTests", [this, &sAccession, lKind] {
        LISTests &orders = *m_objLISTests;
        try {
            orders.FetchOrders(sAccession, lKind);
        } catch (const ComError &) {
            return LISOrdersUnreadable();
        }
        if (orders.Bof() || orders.Eof())
            return QStringList();
        bool bMoved = orders.MoveFirst();
        if (lKind == WorklistKind::Patient) {
            txtPatientLast.setText(orders.LastName());
            txtPatientFirst.setText(orders.FirstName());
            txtPatientBirth.setText(BirthDateText(orders.Birthdate()));
            txtPatientID.setText(orders.Identifier());
            txtPatientSex.setText(SexText(orders.Sex(), EntrySexLetters()));
            txtPatientPhysician.setText(orders.PhysicianName());
        }
        QStringList tests;
        while (!orders.Eof()) {
            if (!bMoved)
                return LISOrdersUnreadable();
            tests.append(orders.TestName());
            bMoved = orders.MoveNext();
        }
        return tests;
    });
}

QStringList frmWorklistEntry::LISOrdersUnreadable()
{
    m_lMsgState = EntryMessageState::LISOrdersUnreadable;
    DisplayMessageForm(QString());
    return {};
}

void frmWorklistEntry::ShowPendingTests(const QStringList &tests)
{
    SSpnlPendingLISTests.setVisible(true);
    SSpnlPendingLISTests.setCaption(PendingTestsLine(EntryText(PendingTestsText), tests));
}

// The answer comes on the LIS data channel; till then, or the time-out, the operator waits.
void frmWorklistEntry::AskHost(const QString &sAccession)
{
    if (!LISActivity::LISActive()) {
        m_lMsgState = EntryMessageState::LISPaused;
        DisplayMessageForm(QString());
        return;
    }
    if (m_objLISLink->QueryPending()) {
        m_lMsgState = EntryMessageState::QueryOutstanding;
        DisplayMessageForm(QString());
        return;
    }
    tmrLISTO.setEnabled(true);
    EnableForms(false);
    SSpnlLISWait.setVisible(true);
    m_objLISLink->SendHostQuery(sAccession);
    m_sQueriedAccession = sAccession;
}

void frmWorklistEntry::EndHostQueryWait()
{
    tmrLISTO.setEnabled(false);
    SSpnlLISWait.setVisible(false);
    EnableForms(true);
    m_sQueriedAccession.reset();
}

// The link forgets the query too: the host's late answer then changes nothing, and the next
// accession can be asked at once.
void frmWorklistEntry::tmrLISTO_Timer()
{
    Reported("tmrLISTO_Timer", [this] {
        EndHostQueryWait();
        m_objLISLink->CancelHostQuery();
        SetQueryFocus();
        ReportError(WorklistError::LISLookUpError,
                    WorklistEntryTypeName() + QStringLiteral("|tmrLISTO_Timer"), QString());
    });
}
