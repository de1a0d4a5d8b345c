#include "platform/services/LISLinkFactoryClass.h"

#include "platform/services/LISLinkClass.h"

std::shared_ptr<LISLink> LISLinkFactoryClass::GetLink()
{
    // One link is made on the first call and returned to every caller.
    static const auto link = std::make_shared<LISLinkClass>();
    return link;
}
