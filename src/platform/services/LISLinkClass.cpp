/*
 * Registering replaces any earlier channel, and unregistering drops this link's hold on it.
 */
#include "platform/services/LISLinkClass.h"

void LISLinkClass::RegisterChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_channel = std::move(objChannel);
}

void LISLinkClass::UnregisterChannel()
{
    m_channel.reset();
}
