/*
 * Joins a pseudo-terminal pair to a fake instrument on one end and, on request, a program serial
 * port on the other. Start must succeed before OpenPort, Instrument or the watch calls, since all
 * of them use the pair's ends. Each failure is kept in m_failure for Failure().
 */
#include "support/SerialCable.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"

#include <QFile>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

SerialCable::~SerialCable()
{
    // Only a descriptor opened by WatchProgramEnd is closed; -1 marks none.
    if (m_watch >= 0)
        ::close(m_watch);
}

bool SerialCable::Start()
{
    if (!m_pty.Start()) {
        m_failure = m_pty.Failure();
        return false;
    }
    // Made only once the pair is up, because it opens the pair's instrument end.
    m_instrument = std::make_unique<FakeInstrument>(m_pty.InstrumentEnd());
    if (!m_instrument->IsOpen()) {
        m_failure =
            QStringLiteral("the instrument could not open its end, %1").arg(m_pty.InstrumentEnd());
        return false;
    }
    return true;
}

std::shared_ptr<InstrumentPort>
SerialCable::OpenPort(std::shared_ptr<EventChannel> channel,
                      const std::function<void(InstrumentPort &)> &beforeOpening)
{
    std::shared_ptr<InstrumentPort> port =
        New<PortFactory>()->CreatePort(PortKind::Serial, std::move(channel));
    port->SetDeviceName(m_pty.ProgramEnd());
    port->SetBaudRate(9600);
    // Runs before Open, so settings the port reads as it opens take effect.
    if (beforeOpening)
        beforeOpening(*port);
    try {
        port->Open();
    } catch (const ComError &error) {
        m_failure = error.description();
        return nullptr;
    }
    return port;
}

bool SerialCable::WatchProgramEnd()
{
    m_watch = ::open(QFile::encodeName(ProgramEnd()).constData(),
                     O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    return m_watch >= 0;
}

int SerialCable::UnreadAtProgramEnd() const
{
    int unread = 0;
    // FIONREAD gives the bytes waiting to be read; -1 when the ioctl fails.
    return ::ioctl(m_watch, FIONREAD, &unread) == 0 ? unread : -1;
}

void SerialCable::Pull()
{
    // The instrument goes first, then the pair it sits on.
    m_instrument.reset();
    m_pty.Stop();
}
