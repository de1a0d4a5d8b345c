// Runs the worklist of the database file it is given on the simulated instrument, as a session
// in simulation does: the simulator at the speed that does not wait, the link, the system object
// and the store. It says on its output when it has started, every report on the error channel
// and every sample stored, and runs until it is killed. The kill test kills it.
//
//   simulated_worklist_run <database file> <message file>

#include "RunnerSession.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: simulated_worklist_run <database file> <message file>\n");
        return 2;
    }
    if (!RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1])))
        return 1;
    RunnerSession session({{Settings::SimulatorSpeed, QStringLiteral("NoWait")}});
    session.error->Subscribe(ErrorChannelReportEvent, &session.output);
    // The run reports each sample when it starts it; once the store took the sample, its status
    // changes.
    session.result->Subscribe(ResultDataEvent::SampleStatusChanged, &session.output);

    const auto port = session.CreatePort(PortKind::Simulator);
    port->SetMessageFile(QString::fromLocal8Bit(argv[2]));
    port->Open();
    session.Start(port);
    return app.exec();
}
