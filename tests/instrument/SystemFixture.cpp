/*
 * Builds a system object from the component registry, wired to a fake error channel and a fake
 * link channel; the result channel is handed over separately by each test. Feed publishes status
 * lines as the controller would and then handles pending events. The report helpers read the
 * numbers and additions from the error channel's maps.
 */
#include "SystemFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/RegisterInstrument.h"

#include <QCoreApplication>
#include <QTest>

void SystemFixture::SetUp()
{
    AppFixture::SetUp();
    // Every request for a Registry returns the fixture's one MemoryRegistry, so settings saved by
    // a test reach the components.
    ComponentRegistry::instance().registerFactory<Registry>(
        [registry = m_registry] { return registry; });
    RegisterInstrumentComponents();
    m_system = New<InstrumentSystem>();
    m_system->SetErrorChannel(m_errorChannel);
    m_system->SetLinkChannel(m_linkChannel);
}

void SystemFixture::TearDown()
{
    // The system object is released before the registry that built it is cleared.
    m_system.reset();
    ComponentRegistry::instance().clear();
    AppFixture::TearDown();
}

void SystemFixture::Feed(const QStringList &lines)
{
    // All lines are published first, and events are handled only once afterwards.
    for (const QString &line : lines)
        m_linkChannel->Publish(LinkEvent::InstrumentStatus, line);
    // As the link does between the bursts of lines it reads.
    QCoreApplication::processEvents();
}

QList<qint32> SystemFixture::ReportedNumbers() const
{
    QList<qint32> numbers;
    for (const QVariant &report : m_errorChannel->DataOf(ErrorChannelReportEvent))
        numbers.append(report.toMap().value("Number").toInt());
    return numbers;
}

QStringList SystemFixture::ReportedAdditions() const
{
    QStringList additions;
    for (const QVariant &report : m_errorChannel->DataOf(ErrorChannelReportEvent))
        additions.append(report.toMap().value("AdditionalString").toString());
    return additions;
}

bool SystemFixture::WaitUntil(const std::function<bool()> &check, int timeoutMs)
{
    // qWaitFor polls the check while handling events and returns false once timeoutMs has passed
    // without it holding.
    return QTest::qWaitFor(check, timeoutMs);
}
