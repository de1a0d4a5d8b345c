#pragma once

#include "WorklistEntryFixture.h"

#include "components/LISLink.h"
#include "components/LISOutbox.h"
#include "support/RecordingLISLink.h"

#include <QStringList>

// The worklist entry screen of a session with the LIS: the LIS data channel subscribed, the
// link's state as the LIS screen provides it, and a link registered for the screen to take.
class HostQueryFixture : public WorklistEntryFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The link the screen takes at load; the fake unless a test put another.
    void UseLink(std::shared_ptr<LISLink> link);
    RecordingLISLink &Link() const { return *m_fake; }
    std::shared_ptr<EventChannel> Channel() const { return m_channel; }

    frmWorklistEntry &OpenWithLIS(qint16 nLISMode);
    // Types the accession and moves on to the next box, as Tab does.
    void LeaveAccession(const QString &sAccession);
    // The host's answer as the link announces it.
    void Publish(qint32 lEventID, const QVariant &vData);
    // The host's 30 s are up; the one error reported then.
    ReportedError TimeOut();

    // An order of the test for the accession, naming the patient every host answer here names.
    static LISOrderItem Patient(const QString &sAccession, const QString &sTest);
    void AddOrders(const QString &sAccession, const QStringList &tests);
    static QVariant QueryError(qint32 lNumber);

    bool m_bLISActive = true;

private:
    std::shared_ptr<RecordingLISLink> m_fake = std::make_shared<RecordingLISLink>();
    std::shared_ptr<LISLink> m_link = m_fake;
    std::shared_ptr<EventChannel> m_channel;
};
