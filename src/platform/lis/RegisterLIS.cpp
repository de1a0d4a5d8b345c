/*
 * Registers a factory that makes LISLinkFactoryClass objects, which hand out the process's single
 * link.
 */
#include "platform/lis/RegisterLIS.h"

#include "components/ComponentRegistry.h"
#include "platform/lis/LISLinkFactoryClass.h"

void RegisterLISComponents()
{
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [] { return std::make_shared<LISLinkFactoryClass>(); });
}
