/*
 * Hands every factory the same single LISLinkClass of the process.
 */
#include "platform/lis/LISLinkFactoryClass.h"

#include "platform/lis/LISLinkClass.h"

std::shared_ptr<LISLink> LISLinkFactoryClass::GetLink()
{
    static const auto link = std::make_shared<LISLinkClass>();
    return link;
}
