// Stores what the instrument sends over the serial device it is given into the database file it
// is given, as a session on the serial instrument does: the serial port, the link, the system
// object and the store. It says on its output when it has started, "received <sample id>" for
// each FINISHED line once the system object has taken it in, every report on the error channel,
// and "stored <sample id>" for each sample stored; it runs until it is killed.
// The kill test kills it while samples wait for another program's lock. Given
// --killed-after-shared-commit, it kills itself as soon as a commit that took several samples
// has returned, before their lines are settled in the journal.
//
//   serial_sample_run <database file> <serial device> [--killed-after-shared-commit]

#include "RunnerSession.h"
#include "components/ComponentRegistry.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/run/SampleStoreClass.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {

constexpr qint32 BaudRate = 9600;
constexpr quint8 EndOfFileByte = 26;

// The store, killed with its program once a commit of several samples is in.
class KilledAfterSharedCommit final : public SampleStore
{
public:
    StoredSample StoreFinishedSample(const FinishedSample &sample) override
    {
        return m_store.StoreFinishedSample(sample);
    }
    StoredSample StoreFinishedSampleWithoutWaiting(const FinishedSample &sample) override
    {
        return m_store.StoreFinishedSampleWithoutWaiting(sample);
    }
    QList<StoredSample>
    StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples) override
    {
        QList<StoredSample> stored = m_store.StoreFinishedSamplesWithoutWaiting(samples);
        if (samples.size() > 1)
            std::raise(SIGKILL);
        return stored;
    }
    QList<RefusedStatusChange> RecordTestStatuses(const QList<TestStatusChange> &changes) override
    {
        return m_store.RecordTestStatuses(changes);
    }
    QList<RefusedStatusChange>
    RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes) override
    {
        return m_store.RecordTestStatusesWithoutWaiting(changes);
    }
    bool HoldsSample(const FinishedSample &sample) override { return m_store.HoldsSample(sample); }
    std::optional<NamedEntry> CurrentEntry(qint32 lWorklistID) override
    {
        return m_store.CurrentEntry(lWorklistID);
    }

private:
    SampleStoreClass m_store{CurrentDatabase()};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool killedAfterSharedCommit =
        argc == 4 && qstrcmp(argv[3], "--killed-after-shared-commit") == 0;
    if (argc != 3 && !killedAfterSharedCommit) {
        std::fprintf(stderr, "usage: serial_sample_run <database file> <serial device>"
                             " [--killed-after-shared-commit]\n");
        return 2;
    }
    if (!RunSamples::OpenAsCurrent(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (killedAfterSharedCommit)
        ComponentRegistry::instance().registerFactory<SampleStore>(
            [] { return std::make_shared<KilledAfterSharedCommit>(); });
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
