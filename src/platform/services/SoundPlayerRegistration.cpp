/*
 * Registers a factory that makes the Qt sound player factory with the component registry.
 */
#include "SoundPlayerRegistration.h"

#include "SoundPlayerQtFactory.h"
#include "components/ComponentRegistry.h"

void RegisterSoundComponents()
{
    ComponentRegistry::instance().registerFactory<SoundPlayerFactory>(
        [] { return std::make_shared<SoundPlayerQtFactory>(); });
}
