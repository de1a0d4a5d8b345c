/*
 * Binds each service interface to a lambda in the single ComponentRegistry, and each lambda
 * returns the matching platform class.
 */
#include "platform/services/RegisterServices.h"

#include "components/ComponentRegistry.h"
#include "platform/services/DisplayFormatter.h"
#include "platform/services/IniRegistry.h"
#include "platform/services/LocalEventChannelFactory.h"
#include "platform/services/ProgramSession.h"
#include "platform/services/SyslogEventLog.h"
#include "platform/services/TsvStringTable.h"

void RegisterServiceComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    registry.registerFactory<EventChannelFactory>(
        [] { return std::make_shared<LocalEventChannelFactory>(); });
    registry.registerFactory<Registry>([] { return std::make_shared<IniRegistry>(); });
    registry.registerFactory<EventLog>([] { return std::make_shared<SyslogEventLog>(); });
    // Session alone is one process-wide object, made on the first request, so a mode or user set
    // through one handle is seen by all. The other lambdas make a new object on each call.
    registry.registerFactory<Session>([] {
        static const auto session = std::make_shared<ProgramSession>();
        return session;
    });
    registry.registerFactory<StringTable>([] { return std::make_shared<TsvStringTable>(); });
    registry.registerFactory<Formatter>([] { return std::make_shared<DisplayFormatter>(); });
}
