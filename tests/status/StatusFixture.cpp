/*
 * Builds and clears the shared environment of the status screen tests. It registers the real
 * service components, sets the session globals, and subscribes an ErrorCollector to a fresh error
 * channel. It also puts a FakeInstrumentSystem in place of the session's system object. TearDown
 * turns each report not taken by the test into a failure.
 */
#include "StatusFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/Formatter.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "session/SessionObjects.h"

bool ErrorCollector::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    // Every event on the error channel is read as an error record, whatever its id.
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    errors.append({record.Number, record.Source, record.AdditionalString});
    return true;
}

void StatusFixture::SetUp()
{
    StoreFixture::SetUp();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ConnectShellServices();
    g_nLanguage = 0;
    // Language 0 is set before the string table is made.
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    m_errorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    m_lErrorCookie = m_errorChannel->Subscribe(0, &m_errors);
    // The channel goes into the global so that errors the forms report reach m_errors.
    g_objErrorChannel = m_errorChannel;
    m_system = std::make_shared<FakeInstrumentSystem>();
    g_objSystem = m_system;
    SetMode(1);
}

void StatusFixture::TearDown()
{
    // Forms are unloaded and queued events drained before the check, so errors raised while
    // unloading are counted too.
    ControlsTest::UnloadFormsAndDrain();
    for (const ReportedError &error : m_errors.errors)
        ADD_FAILURE() << "error reported: " << error.number << " " << error.source.toStdString()
                      << " " << error.addition.toStdString();
    // The subscription and globals are dropped before the registry is cleared, and the base
    // fixture closes the store last.
    m_errorChannel->Unsubscribe(0, m_lErrorCookie);
    g_objErrorChannel.reset();
    m_errorChannel.reset();
    g_objSystem.reset();
    g_objFormatter.reset();
    g_objStringTable.reset();
    ControlsTest::DrainEvents();
    ComponentRegistry::instance().clear();
    StoreFixture::TearDown();
}

void StatusFixture::SetMode(qint32 nMode)
{
    New<Session>()->SetMode(nMode);
}

QList<ReportedError> StatusFixture::TakeErrors()
{
    // Hands over the collected errors and leaves the list empty, so TearDown no longer sees them.
    return std::exchange(m_errors.errors, {});
}
