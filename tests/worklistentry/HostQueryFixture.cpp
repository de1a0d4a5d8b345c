/*
 * Adds the LIS side to the entry-screen fixture. SetUp registers a link factory that hands out
 * m_link, routes LISActivity reads and writes to m_bLISActive, and gets the data channel.
 * OpenWithLIS then opens the screen and subscribes it to that channel. Tests play the host through
 * Publish, TimeOut and the order helpers, and TearDown withdraws the LISActivity provider before
 * the base fixture's own teardown.
 */
#include "HostQueryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "controls/ControlsTestHelpers.h"
#include "session/LISActivity.h"

using namespace ControlsTest;

void HostQueryFixture::SetUp()
{
    WorklistEntryFixture::SetUp();
    // The lambda reads m_link when the factory is called rather than when it is registered, so a
    // UseLink after SetUp still counts as long as it comes before the screen loads.
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [this] { return std::make_shared<FixedLISLinkFactory>(m_link); });
    LISActivity::Provide({[this] { return m_bLISActive; },
                          [this](bool bActive) {
                              m_bLISActive = bActive;
                          }});
    m_channel = New<EventChannelFactory>()->GetChannel(5, true, 60);
}

void HostQueryFixture::TearDown()
{
    // An empty provider drops the lambdas that capture this before the fixture goes away.
    LISActivity::Provide({});
    WorklistEntryFixture::TearDown();
}

void HostQueryFixture::UseLink(std::shared_ptr<LISLink> link)
{
    m_link = std::move(link);
}

frmWorklistEntry &HostQueryFixture::OpenWithLIS(qint16 nLISMode)
{
    SetLISMode(nLISMode);
    frmWorklistEntry &screen = OpenScreen();
    // Subscribes the screen that OpenScreen just opened to the channel that SetUp got.
    screen.SetupSubscriber(m_channel);
    return screen;
}

void HostQueryFixture::LeaveAccession(const QString &sAccession)
{
    TypeInto(Screen().txtPatientAccession, sAccession);
    FocusOn(Screen().txtPatientLast);
    DrainEvents();
}

void HostQueryFixture::Publish(qint32 lEventID, const QVariant &vData)
{
    // The link holds a query until the host has answered it.
    m_fake->pending = false;
    m_channel->Publish(lEventID, vData);
    DrainEvents();
}

ReportedError HostQueryFixture::TimeOut()
{
    m_bErrorsExpected = true;
    // Emitting the timer's Elapsed signal directly stands in for the host's time-out without
    // waiting for it.
    emit Screen().tmrLISTO.Elapsed();
    DrainEvents();
    const QList<ReportedError> errors = TakeErrors();
    EXPECT_EQ(errors.size(), 1);
    // value() returns the empty fallback record when no error arrived; the EXPECT_EQ above has
    // already reported the wrong count.
    return errors.value(0, ReportedError{0, {}, {}});
}

LISOrderItem HostQueryFixture::Patient(const QString &sAccession, const QString &sTest)
{
    LISOrderItem order;
    order.accession = sAccession;
    order.testCode = sTest;
    order.patientID = QStringLiteral("PID-1");
    order.lastName = QStringLiteral("Roe");
    order.firstName = QStringLiteral("Jim");
    order.birthDate = QDate(1975, 1, 2);
    order.sex = 1;
    order.physician = QStringLiteral("Dr Wu");
    return order;
}

void HostQueryFixture::AddOrders(const QString &sAccession, const QStringList &tests)
{
    QList<LISOrderItem> orders;
    for (const QString &test : tests)
        orders.append(Patient(sAccession, test));
    New<LISOutbox>()->AddOrders(orders);
}

QVariant HostQueryFixture::QueryError(qint32 lNumber)
{
    // A query error travels as an ErrorRecord turned into a QVariant, with "LISLink" as its source
    // and an empty third field.
    return ErrorRecord{lNumber, QStringLiteral("LISLink"), QString()}.ToVariant();
}
