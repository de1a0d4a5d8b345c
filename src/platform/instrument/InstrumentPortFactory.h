/*
 * A final PortFactory that makes a serial or simulated port from a kind number.
 */
#pragma once

#include "components/InstrumentLink.h"

class InstrumentPortFactory final : public PortFactory
{
public:
    std::shared_ptr<InstrumentPort> CreatePort(qint32 nKind,
                                               std::shared_ptr<EventChannel> objChannel) override;
};
