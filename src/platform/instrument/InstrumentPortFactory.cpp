/*
 * Makes a new port for a kind number and hands it the event channel: PortKind::Serial gives a
 * serial port, PortKind::Simulator the simulator.
 */
#include "platform/instrument/InstrumentPortFactory.h"

#include "platform/instrument/SerialInstrumentPort.h"
#include "platform/instrument/SimulatorPort.h"

std::shared_ptr<InstrumentPort>
InstrumentPortFactory::CreatePort(qint32 nKind, std::shared_ptr<EventChannel> objChannel)
{
    if (nKind == PortKind::Serial)
        return std::make_shared<SerialInstrumentPort>(std::move(objChannel));
    if (nKind == PortKind::Simulator)
        return std::make_shared<SimulatorPort>(std::move(objChannel));
    // Any other kind, negative ones included, throws InstrumentLinkError::InvalidSetting, and no
    // port is made.
    throw ComError(InstrumentLinkError::InvalidSetting, QStringLiteral("PortFactory"),
                   QStringLiteral("There is no port kind %1; 0 is the serial port, 1 the "
                                  "simulator.")
                       .arg(nKind));
}
