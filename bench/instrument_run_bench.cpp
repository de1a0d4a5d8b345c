// A run of patient entries with four tests each through the whole instrument side at the speed
// that does not wait: the simulated instrument's messages as text, parsed by the system object,
// journaled (each finished sample flushed to the disk before it is stored), stored by the
// SampleStore, announced on the result-data channel. Reports results stored per second and the
// time each finished sample took (parse, journal, store in its transaction, announce), and fails
// when a message is refused or anything else is reported.
//
//   instrument_run_bench [--stored-results N]
//
// With --stored-results the run first stores N results through the same path (not timed), so
// the figures hold for a database that already has them. The store is the registered one on a
// temporary database; where none is registered yet, a store that keeps nothing stands in and
// the figures are the instrument side's alone (said so in the output).

#include "BenchDatabase.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "platform/instrument/InstrumentSystemObject.h"
#include "platform/instrument/WorklistRun.h"
#include "platform/services/LocalEventChannel.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"

#include "BenchBrief.h"
#include "BenchWorklist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int TimedEntries = 1000;
constexpr int BriefEntries = 10;
constexpr int UsedCups = 60;

struct SeededTest
{
    const char *name;
    qint32 kitLot;
};
// Four tests of the seeded catalogue with their kit lots.
constexpr SeededTest Tests[] = {{"TSH", 241}, {"FT4", 242}, {"FT3", 243}, {"PSA", 244}};

// Stands in where no store is registered: takes every sample and keeps nothing.
class KeepNothingStore final : public SampleStore
{
public:
    StoredSample StoreFinishedSample(const FinishedSample &sample) override
    {
        StoredSample stored;
        stored.SampleKey = ++m_samples;
        for (qsizetype i = 0; i < sample.Results.size(); ++i)
            stored.ResultKeys.append(static_cast<qint32>(i));
        return stored;
    }
    StoredSample StoreFinishedSampleWithoutWaiting(const FinishedSample &sample) override
    {
        return StoreFinishedSample(sample);
    }
    QList<StoredSample>
    StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples) override
    {
        QList<StoredSample> stored;
        for (const FinishedSample &sample : samples)
            stored.append(StoreFinishedSample(sample));
        return stored;
    }
    QList<RefusedStatusChange> RecordTestStatuses(const QList<TestStatusChange> &) override
    {
        return {};
    }
    QList<RefusedStatusChange>
    RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes) override
    {
        return RecordTestStatuses(changes);
    }
    bool HoldsSample(const FinishedSample &) override { return false; }
    std::optional<NamedEntry> CurrentEntry(qint32) override { return std::nullopt; }

private:
    qint32 m_samples = 0;
};

// The patient entries on the worklist, each with the four tests, in the order they were read.
class PatientPlan final : public RunPlan
{
public:
    PatientPlan()
    {
        const auto patients = New<CollabFactory>()->GetPatWLCollab();
        patients->Fetch();
        for (patients->MoveFirst(); !patients->Eof(); patients->MoveNext()) {
            PlannedSample entry;
            entry.Kind = 1;
            entry.WorklistID = patients->PrimaryKey();
            entry.Cup = patients->SampleCupNum();
            entry.Accession = patients->AccNum();
            entry.LastName = patients->LastName();
            entry.FirstName = patients->FirstName();
            for (const SeededTest &seeded : Tests) {
                PlannedTest test;
                test.TestName = QString::fromLatin1(seeded.name);
                test.KitLot = seeded.kitLot;
                test.Decimals = 2;
                test.RangeLow = 0.5;
                test.RangeHigh = 5.0;
                test.Slope = 1000;
                test.Intercept = 500;
                test.KitLots = {{0, seeded.kitLot, 0, 0, test.Slope, test.Intercept, true}};
                entry.Tests.append(test);
            }
            m_entries.append(entry);
        }
    }

    // The entries after those already given out: WorklistRun runs each entry once anyway.
    QList<PlannedSample> EntriesToRun(qint32 nMax) override
    {
        const QList<PlannedSample> next = m_entries.mid(m_given, nMax);
        m_given += next.size();
        return next;
    }

    // An entry given out is run as it was given: nothing edits the worklist meanwhile.
    std::optional<PlannedSample> EntryToRun(qint32 lWorklistID) override
    {
        for (const PlannedSample &entry : std::as_const(m_entries)) {
            if (entry.WorklistID == lWorklistID)
                return entry;
        }
        return std::nullopt;
    }

    // A fresh worklist: nothing was started before.
    QList<NamedEntry> RestartStarted() override { return {}; }
    // No laboratory: the simulator's own day.
    QDate LaboratoryDay() override { return {}; }
    // The lots the tests run with, registered and adjusted.
    QList<RegistryKitLot> KitRegistry() override
    {
        QList<RegistryKitLot> registry;
        for (const SeededTest &seeded : Tests)
            registry.append({QString::fromLatin1(seeded.name),
                             seeded.kitLot,
                             {true, {}, QDateTime::currentDateTime(), {}, false}});
        return registry;
    }

private:
    QList<PlannedSample> m_entries;
    qsizetype m_given = 0;
};

// Counts what the system object publishes.
class Counter final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        ++count;
        return true;
    }
    qint64 count = 0;
};

// Counts the messages the system object refused; any other problem it reports is printed, as it
// means the run measured is not the one described.
class Problems final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &vData) override
    {
        const QVariantMap report = vData.toMap();
        const qint32 number = report.value(QStringLiteral("Number")).toInt();
        if (number == InstrumentSystemError::MessageNotApplied ||
            number == InstrumentSystemError::SampleNotFiled)
            ++refused;
        else
            ++others;
        std::fprintf(stderr, "%d %s\n", number,
                     qPrintable(report.value(QStringLiteral("AdditionalString")).toString()));
        return true;
    }
    qint64 refused = 0;
    qint64 others = 0;
};

struct RunFigures
{
    qint64 samples = 0;
    double seconds = 0;
    QList<double> sampleMs;   // per finished-sample message
    double statusSeconds = 0; // in the test-status messages
};

// Runs the plan's next `entries` entries to the end; times each FINISHED line's handling.
RunFigures Run(WorklistRun &run, EventChannel &link, int entries)
{
    RunFigures figures;
    QElapsedTimer whole;
    whole.start();
    const QDateTime now = QDateTime::currentDateTime();
    while (figures.samples < entries) {
        const QStringList lines = run.Cycle(now);
        for (const QString &line : lines) {
            QElapsedTimer one;
            one.start();
            link.Publish(LinkEvent::InstrumentStatus, line);
            if (line.startsWith(QLatin1String("TESTSTATUS "))) {
                figures.statusSeconds += one.nsecsElapsed() / 1e9;
            } else if (line.startsWith(QLatin1String("FINISHED "))) {
                figures.sampleMs.append(one.nsecsElapsed() / 1e6);
                ++figures.samples;
            }
        }
        if (run.Idle())
            break;
    }
    figures.seconds = whole.nsecsElapsed() / 1e9;
    return figures;
}

void Report(const RunFigures &figures, qint64 results, qint64 refused)
{
    QList<double> times = figures.sampleMs;
    std::sort(times.begin(), times.end());
    const auto at = [&](double fraction) {
        return times.isEmpty() ? 0.0 : times[qsizetype(fraction * (times.size() - 1))];
    };
    double sampleSeconds = 0;
    for (const double ms : times)
        sampleSeconds += ms / 1000;
    std::printf("  finished samples %lld, results announced %lld, refused messages %lld\n"
                "  whole run %.2f s: %.0f results per second (tube moves, statuses, samples)\n"
                "  in test statuses %.2f s; in finished samples %.2f s: %.0f results per second\n"
                "  per finished sample: median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                static_cast<long long>(figures.samples), static_cast<long long>(results),
                static_cast<long long>(refused), figures.seconds,
                figures.seconds > 0 ? results / figures.seconds : 0.0, figures.statusSeconds,
                sampleSeconds, sampleSeconds > 0 ? results / sampleSeconds : 0.0, at(0.5), at(0.99),
                at(1.0));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 storedResults = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--stored-results")
            storedResults = QByteArray(argv[i + 1]).toLongLong();
    }
    const int historyEntries = static_cast<int>(storedResults / std::size(Tests));

    // The data folder, where the journal of received lines is written and flushed with each line,
    // is the database's temporary folder: the user's own is left alone.
    QTemporaryDir dir;
    qputenv("TESSARYN_DATA_DIR", QFile::encodeName(dir.path()));
    const int timedEntries = BenchRounds(TimedEntries, BriefEntries);
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!database)
        return 1;
    BenchWorklist::Fill(*database, historyEntries + timedEntries, UsedCups);
    SetCurrentDatabase(database);
    RegisterStoreComponents();
    const char *storeName = "the registered SampleStore";
    try {
        New<SampleStore>();
    } catch (const ComError &) {
        storeName = "no SampleStore registered: instrument side only, a store that keeps nothing";
        ComponentRegistry::instance().registerFactory<SampleStore>(
            [] { return std::make_shared<KeepNothingStore>(); });
    }
    std::printf("Store: %s\n", storeName);

    auto link = std::make_shared<LocalEventChannel>(0);
    auto results = std::make_shared<LocalEventChannel>(7);
    auto errors = std::make_shared<LocalEventChannel>(1);
    Counter announced;
    Problems problems;
    const qint32 resultCookie = results->Subscribe(ResultDataEvent::NewResult, &announced);
    const qint32 errorCookie = errors->Subscribe(ErrorChannelReportEvent, &problems);
    {
        InstrumentSystemObject system(std::make_shared<SystemSettings>());
        system.SetLinkChannel(link);
        system.SetErrorChannel(errors);
        system.SetResultDataChannel(results);
        // Every test on a reagent position that does not count its tests, as a full rack.
        ReagentUse reagents;
        for (qsizetype index = 0; index < std::ssize(Tests); ++index)
            reagents.Sent(QStringLiteral("REAGENT %1 TEST=%1 NAME=%2 COLOR=14 LOT1=0/1/1/%3")
                              .arg(index + 1)
                              .arg(QString::fromLatin1(Tests[index].name))
                              .arg(Tests[index].kitLot));
        WorklistRun run(std::make_shared<PatientPlan>(), reagents);

        if (historyEntries > 0) {
            Run(run, *link, historyEntries);
            std::printf("Stored beforehand: %lld results\n",
                        static_cast<long long>(announced.count));
        }
        const qint64 announcedBefore = announced.count;
        const qint64 refusedBefore = problems.refused;
        const RunFigures figures = Run(run, *link, timedEntries);
        std::printf("%d patient entries, 4 tests each, no waiting:\n", timedEntries);
        Report(figures, announced.count - announcedBefore, problems.refused - refusedBefore);
        system.Stop();
    }
    results->Unsubscribe(ResultDataEvent::NewResult, resultCookie);
    errors->Unsubscribe(ErrorChannelReportEvent, errorCookie);
    SetCurrentDatabase(nullptr);
    return problems.refused == 0 && problems.others == 0 ? 0 : 1;
}
