#pragma once

#include "components/LISLink.h"

// Every factory hands out the one link of the process, so the session end unregisters the
// channel that the session start registered.
class LISLinkFactoryClass final : public LISLinkFactory
{
public:
    std::shared_ptr<LISLink> GetLink() override;
};
