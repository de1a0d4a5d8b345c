// Stores what the instrument sends over the serial device it is given into the database file it
// is given, as a session on the serial instrument does: the serial port, the link, the system
// object and the store. It says on its output when it has started, "received <sample id>" for
// each FINISHED line once the system object has taken it in, every report on the error channel,
// and "stored <sample id>" for each sample stored; it runs until it is killed.
// The kill test kills it while samples wait for another program's lock.
//
//   serial_sample_run <database file> <serial device>

#include "RunnerSession.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr qint32 BaudRate = 9600;
constexpr quint8 EndOfFileByte = 26;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: serial_sample_run <database file> <serial device>\n");
        return 2;
    }
    if (!RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1])))
        return 1;
    RunnerSession session({{Settings::SimulationMode, QStringLiteral("False")}});
    session.error->Subscribe(ErrorChannelReportEvent, &session.output);
    session.result->Subscribe(ResultDataEvent::SampleReported, &session.output);
    session.result->Subscribe(ResultDataEvent::SampleStatusChanged, &session.output);

    const auto port = session.CreatePort(PortKind::Serial);
    port->SetSettingA(1);
    port->SetSettingB(0);
    port->SetSettingC(EndOfFileByte);
    port->SetDeviceName(QString::fromLocal8Bit(argv[2]));
    port->SetBaudRate(BaudRate);
    port->Open();
    session.Start(port);
    // After the system object: a line is said received once the program has taken it in (on the
    // disk, or stored), as the instrument, which never sends a line again, counts on it.
    session.link->Subscribe(LinkEvent::InstrumentStatus, &session.output);
    return app.exec();
}
