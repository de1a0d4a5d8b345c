/*
 * One registry per process, built on the first call.
 */
#include "components/ComponentRegistry.h"

ComponentRegistry &ComponentRegistry::instance()
{
    static ComponentRegistry registry;
    return registry;
}
