#pragma once

#include "components/LISLink.h"

// The process's link to the LIS. It keeps the LIS data channel registered for the session.
class LISLinkClass final : public LISLink
{
public:
    void RegisterChannel(std::shared_ptr<EventChannel> objChannel) override;
    void UnregisterChannel() override;

    std::shared_ptr<EventChannel> Channel() const { return m_channel; }

private:
    std::shared_ptr<EventChannel> m_channel;
};
