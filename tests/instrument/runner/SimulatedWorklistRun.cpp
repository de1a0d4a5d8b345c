// Runs the worklist of the database file it is given on the simulated instrument, as a session
// in simulation does: the simulator at the speed that does not wait, the link, the system object
// and the store. It says on its output when it has started, every report on the error channel
// and every sample stored, and runs until it is killed. The kill test kills it.
//
//   simulated_worklist_run <database file> <message file>

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/LocalEventChannel.h"
#include "support/MemoryRegistry.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <cstdio>

namespace {

void Say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// Says what is reported and what is stored.
class Output final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        const QVariantMap data = vData.toMap();
        if (lEventID == ErrorChannelReportEvent)
            Say(QStringLiteral("report %1 %2")
                    .arg(data.value(QStringLiteral("Number")).toInt())
                    .arg(data.value(QStringLiteral("AdditionalString")).toString()));
        else
            Say(QStringLiteral("stored"));
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: simulated_worklist_run <database file> <message file>\n");
        return 2;
    }
    if (!RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1])))
        return 1;
    const auto registry = std::make_shared<MemoryRegistry>();
    registry->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
    ComponentRegistry::instance().registerFactory<Registry>([registry] { return registry; });
    RegisterInstrumentComponents();

    const auto portChannel = std::make_shared<LocalEventChannel>(3);
    const auto linkChannel = std::make_shared<LocalEventChannel>(0);
    const auto errorChannel = std::make_shared<LocalEventChannel>(1);
    const auto resultChannel = std::make_shared<LocalEventChannel>(7);
    Output output;
    errorChannel->Subscribe(ErrorChannelReportEvent, &output);
    // The run reports each sample when it starts it; once the store took the sample, its status
    // changes.
    resultChannel->Subscribe(ResultDataEvent::SampleStatusChanged, &output);

    const auto system = New<InstrumentSystem>();
    system->SetErrorChannel(errorChannel);
    system->SetLinkChannel(linkChannel);
    system->SetResultDataChannel(resultChannel);
    const auto controller = New<InstrumentLinkFactory>()->GetController();
    controller->SetErrorChannel(errorChannel);
    controller->SetLinkChannel(linkChannel);
    const auto port = New<PortFactory>()->CreatePort(PortKind::Simulator, portChannel);
    port->SetMessageFile(QString::fromLocal8Bit(argv[2]));
    port->Open();
    controller->SetPort(port);
    Say(QStringLiteral("started"));
    return app.exec();
}
