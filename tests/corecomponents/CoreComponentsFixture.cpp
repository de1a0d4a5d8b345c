#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"

void CoreComponentsFixture::SetUp()
{
    StoreFixture::SetUp();
    RegisterServiceComponents();
    RegisterCoreComponents();
    ComponentRegistry &registry = ComponentRegistry::instance();
    registry.registerFactory<EventLog>([log = m_eventLog] { return log; });
    registry.registerFactory<ReportManager>([reports = m_reports] { return reports; });
}

void CoreComponentsFixture::TearDown()
{
    New<ErrorMonitorFactory>()->StopMonitor();
    ComponentRegistry::instance().clear();
    StoreFixture::TearDown();
}

QList<SessionEventRecord> CoreComponentsFixture::keptRecords() const
{
    return New<SessionEventStore>()->EventsFrom(0, AfterEveryID);
}

qint64 CoreComponentsFixture::keep(qint32 number, qint32 level, const QDateTime &when)
{
    SessionEventRecord record;
    record.DateTime = when;
    record.Number = number;
    record.Code = AppErrorCode(number);
    record.Message = QStringLiteral("message of %1").arg(number);
    record.Level = level;
    record.SeverityLevel = level == 2 ? 12 : level;
    return New<SessionEventStore>()->Add(record);
}
