#include "platform/instrument/RegisterInstrument.h"

#include "components/ComponentRegistry.h"
#include "platform/instrument/InstrumentPortFactory.h"
#include "platform/instrument/InstrumentSystemObject.h"
#include "platform/instrument/LinkFactory.h"

namespace {

template <typename Interface, typename Implementation>
void RegisterFresh(ComponentRegistry &registry)
{
    registry.registerFactory<Interface>([] { return std::make_shared<Implementation>(); });
}

} // namespace

void RegisterInstrumentComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    const auto settings = std::make_shared<SystemSettings>();
    registry.registerFactory<InstrumentSystem>(
        [settings] { return std::make_shared<InstrumentSystemObject>(settings); });
    RegisterFresh<InstrumentLinkFactory, LinkFactory>(registry);
    RegisterFresh<PortFactory, InstrumentPortFactory>(registry);
}
