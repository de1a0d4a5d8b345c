/*
 * Sets up what the runner programs share: the constructor saves the given settings into a single
 * in-memory registry and registers the instrument's components. CreatePort makes a port on the
 * session's private port channel. Start wires the system object, and then the controller, to the
 * shared channels, and hands the port over last. The order is fixed: construct the session,
 * create, set up and open the port, then call Start.
 */
#include "RunnerSession.h"

#include "components/ComponentRegistry.h"
#include "platform/instrument/RegisterInstrument.h"
#include "support/MemoryRegistry.h"

RunnerSession::RunnerSession(const QList<std::pair<RegistrySetting, QString>> &settings)
{
    const auto registry = std::make_shared<MemoryRegistry>();
    for (const auto &[setting, value] : settings)
        registry->Save(setting, value);
    // The factory returns the same captured registry on every call, so each component that asks
    // for a Registry reads the settings saved above.
    ComponentRegistry::instance().registerFactory<Registry>([registry] { return registry; });
    RegisterInstrumentComponents();
}

std::shared_ptr<InstrumentPort> RunnerSession::CreatePort(qint32 nKind)
{
    return New<PortFactory>()->CreatePort(nKind, m_port);
}

void RunnerSession::Start(std::shared_ptr<InstrumentPort> port)
{
    // The result-data channel first: what an earlier run left waiting is stored, and announced,
    // as soon as the link channel is given.
    m_system = New<InstrumentSystem>();
    m_system->SetErrorChannel(error);
    m_system->SetResultDataChannel(result);
    m_system->SetLinkChannel(link);
    m_controller = New<InstrumentLinkFactory>()->GetController();
    m_controller->SetErrorChannel(error);
    m_controller->SetLinkChannel(link);
    m_controller->SetPort(std::move(port));
    RunnerOutput::Say(QStringLiteral("started"));
}
