#pragma once

#include "support/FakeInstrument.h"
#include "support/PtyPair.h"

#include <QString>
#include <functional>
#include <memory>

class EventChannel;
class InstrumentPort;

// A serial cable with the fake instrument on one end (a socat pseudo-terminal pair) and, for the
// tests of the link itself, a serial port of the program opened on the other. Whether socat is
// installed is the test's to ask first (PtyPair::SocatInstalled), since only the test can skip
// itself (SKIP_OR_FAIL_WITHOUT_TOOL).
class SerialCable
{
public:
    SerialCable() = default;
    ~SerialCable();
    SerialCable(const SerialCable &) = delete;
    SerialCable &operator=(const SerialCable &) = delete;

    // Starts the pair and the instrument on its end; false, with the failure, when either did
    // not come up.
    bool Start();
    // A serial port of the program on its end at 9600 baud, its events on the channel, opened
    // after `beforeOpening` has set what the port takes as it opens (its flow control); null,
    // with the failure, when it did not open.
    std::shared_ptr<InstrumentPort>
    OpenPort(std::shared_ptr<EventChannel> channel,
             const std::function<void(InstrumentPort &)> &beforeOpening = {});
    QString Failure() const { return m_failure; }
    // Opens a descriptor of the test's own on the program's end, before the program's port
    // opens it (an open port keeps others from opening the line); false when it could not.
    bool WatchProgramEnd();
    // What has reached the program's end and nothing has read yet (WatchProgramEnd first).
    int UnreadAtProgramEnd() const;

    FakeInstrument &Instrument() const { return *m_instrument; }
    const QString &ProgramEnd() const { return m_pty.ProgramEnd(); }

    // The instrument alone stops, both ends staying: a fixture's tear-down stops it so before it
    // closes the program's port.
    void StopInstrument() { m_instrument.reset(); }
    // The cable pulled: the instrument and both ends go.
    void Pull();

private:
    PtyPair m_pty;
    std::unique_ptr<FakeInstrument> m_instrument;
    QString m_failure;
    int m_watch = -1;
};
