/*
 * Registers a factory for each outside component of the session's core with the process's
 * component registry. Each lambda makes the matching platform class for its interface.
 */
#include "platform/services/CoreComponentRegistration.h"

#include "components/ComponentRegistry.h"
#include "platform/lis/LISLinkFactoryClass.h"
#include "platform/services/BackupAgentServerClass.h"
#include "platform/services/ErrorMonitorFactoryClass.h"
#include "platform/services/ProcessesClass.h"
#include "platform/services/SessionEndCheckClass.h"
#include "platform/services/SessionEventLogClass.h"
#include "platform/services/SessionStartCheckClass.h"
#include "platform/services/SingleInstanceLock.h"

void RegisterCoreComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    // Each factory lambda returns a new shared object of the platform class.
    registry.registerFactory<ErrorMonitorFactory>(
        [] { return std::make_shared<ErrorMonitorFactoryClass>(); });
    registry.registerFactory<SessionStartCheck>(
        [] { return std::make_shared<SessionStartCheckClass>(); });
    registry.registerFactory<SessionEndCheck>(
        [] { return std::make_shared<SessionEndCheckClass>(); });
    registry.registerFactory<SessionEventLog>(
        [] { return std::make_shared<SessionEventLogClass>(); });
    registry.registerFactory<BackupAgentServer>(
        [] { return std::make_shared<BackupAgentServerClass>(); });
    registry.registerFactory<Processes>([] { return std::make_shared<ProcessesClass>(); });
    registry.registerFactory<SingleInstanceGuard>(
        [] { return std::make_shared<SingleInstanceLock>(); });
    // The LISLinkFactoryClass objects made here all return the one link that GetLink keeps in a
    // function-local static.
    registry.registerFactory<LISLinkFactory>(
        [] { return std::make_shared<LISLinkFactoryClass>(); });
}
