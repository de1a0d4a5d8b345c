#pragma once

#include "components/ComError.h"
#include "components/EventChannel.h"

#include <QString>
#include <memory>

class InstrumentController;

namespace DiagnosticsError {
// The instrument refused a service command (it answered NAK): the program is not on it.
inline constexpr qint32 CommandRefused = AppErrorNumber(30996);
} // namespace DiagnosticsError

// The service mode's side of the instrument link: sends the run and view commands of service
// programs, and shows the engineer what the instrument says of them (the link channel's events
// 1, 2, 3, 4 and 7, to which the service mode subscribes it).
class DiagnosticsMessageHandler : public ISubscriber
{
public:
    // The controller of the link the commands go over.
    virtual void SetController(std::shared_ptr<InstrumentController> objController) = 0;
    // sCommand: the program's name followed by " R" (run) or " V" (view). Raises
    // DiagnosticsError::CommandRefused when the instrument refuses it, and the link's errors.
    virtual void SendCommand(const QString &sCommand) = 0;
};
