#pragma once

#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "platform/services/LocalEventChannel.h"
#include "support/RunnerOutput.h"

#include <memory>
#include <utility>

// What a helper program of the kill tests sets up as a session does: its settings in memory, the
// port, link, error and result-data channels, the system object and the controller on a port of
// the instrument. It says "started" on its output once the port is the controller's; the program
// subscribes `output` to what it is to say before that.
class RunnerSession
{
public:
    // Registers the settings (kept in memory) and the instrument's components.
    explicit RunnerSession(const QList<std::pair<RegistrySetting, QString>> &settings);

    // A port of that kind (PortKind) on the port channel, to be set up and opened before Start.
    std::shared_ptr<InstrumentPort> CreatePort(qint32 nKind);
    // The system object, then the controller with the port; says "started".
    void Start(std::shared_ptr<InstrumentPort> port);

    const std::shared_ptr<LocalEventChannel> link = std::make_shared<LocalEventChannel>(0);
    const std::shared_ptr<LocalEventChannel> error = std::make_shared<LocalEventChannel>(1);
    const std::shared_ptr<LocalEventChannel> result = std::make_shared<LocalEventChannel>(7);
    RunnerOutput output;

private:
    const std::shared_ptr<LocalEventChannel> m_port = std::make_shared<LocalEventChannel>(3);
    std::shared_ptr<InstrumentSystem> m_system;
    std::shared_ptr<InstrumentController> m_controller;
};
