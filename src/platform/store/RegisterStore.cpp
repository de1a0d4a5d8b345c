#include "platform/store/RegisterStore.h"

#include "components/ComponentRegistry.h"
#include "platform/store/ConfigDAWrapperClass.h"
#include "platform/store/ConfigSettingsClass.h"
#include "platform/store/CurrentDatabase.h"

void RegisterStoreComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    registry.registerFactory<ConfigDAWrapper>(
        [] { return std::make_shared<ConfigDAWrapperClass>(CurrentDatabase()); });
    registry.registerFactory<ConfigSettings>(
        [] { return std::make_shared<ConfigSettingsClass>(); });
}
