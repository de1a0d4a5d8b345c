#include "platform/instrument/RegisterInstrument.h"

#include "components/ComponentRegistry.h"
#include "platform/instrument/InstrumentPortFactory.h"
#include "platform/instrument/InstrumentSystemObject.h"
#include "platform/instrument/LinkFactory.h"
#include "platform/instrument/StoredSystemSettings.h"

namespace {

template <typename Interface, typename Implementation>
void RegisterFresh(ComponentRegistry &registry)
{
    registry.registerFactory<Interface>([] { return std::make_shared<Implementation>(); });
}

} // namespace

void RegisterInstrumentComponents(const DisplayFormatsReader &readDisplayFormats)
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    // Read at the first system object, when the settings store is in place; a read that failed
    // is tried again by the next one.
    const auto shared = std::make_shared<std::shared_ptr<SystemSettings>>();
    registry.registerFactory<InstrumentSystem>([shared, readDisplayFormats] {
        if (!*shared)
            *shared = StoredSystemSettings();
        return std::make_shared<InstrumentSystemObject>(*shared, readDisplayFormats);
    });
    RegisterFresh<InstrumentLinkFactory, LinkFactory>(registry);
    RegisterFresh<PortFactory, InstrumentPortFactory>(registry);
}
