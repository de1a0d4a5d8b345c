// The store of finished samples, as a run of the instrument fills it: the 1,000 patient entries
// of a worklist of 1,000 entries of each kind, 4 tests each, the tests' statuses recorded together
// as the instrument starts the sample, then the sample with its 4 results (and the 2 ratio results
// the seeded ratios give) stored in one transaction. Run once on a new database and once with
// 100,000 results already stored; then, with those, eight samples to a commit, as the system
// object stores the samples that waited for the store, and one to a commit again with no flush to
// the disk at commit: what the rows cost apart from the commit's flush, which the disk sets (a
// folder on tmpfs shows what the store itself costs). Targets: 2,000 results per second or more;
// each sample's transaction at most 5 ms. Usage: sample_store_bench [folder for the database file]

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include "BenchBrief.h"
#include "BenchSamples.h"
#include "BenchWorklist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Entries = 1000;
constexpr int PreloadedResults = 100000;
constexpr int BriefEntries = 10;
constexpr int BriefPreloadedResults = 1000;
// As the system object stores the samples that waited (InstrumentSystemObject).
constexpr qsizetype SamplesPerCommit = 8;
using BenchSamples::Tests;
using BenchSamples::TestsPerSample;

qint32 NewestKitLot(const Database &database, const QString &test)
{
    SqlQuery query(database, QStringLiteral("SELECT KitLots_LotNumber FROM KitLots"
                                            " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                            " WHERE Tests_Name = :test"
                                            " ORDER BY KitLots_ID DESC LIMIT 1"));
    query.bind(QStringLiteral(":test"), test).exec();
    const qint32 lot = query.next() ? query.value<qint32>(0) : 0;
    query.finish();
    return lot;
}

// The patient entries not started, oldest first, with the cup and names the instrument reads
// from them.
QList<EntryFields> WaitingPatients(const Database &database)
{
    SqlQuery query(database, QStringLiteral("SELECT Worklist_ID, Worklist_SampleCupNum,"
                                            " PatWL_AccNum, PatWL_LastName, PatWL_FirstName"
                                            " FROM Worklist JOIN PatWL"
                                            " ON PatWL_WorklistID = Worklist_ID"
                                            " WHERE Worklist_Kind = 1 AND Worklist_SampleStatus = 0"
                                            " ORDER BY Worklist_ID"));
    query.exec();
    QList<EntryFields> entries;
    while (query.next()) {
        EntryFields entry;
        entry.Kind = WorklistKind::Patient;
        entry.WorklistID = query.value<qint32>(0);
        entry.Cup = qint16(query.value<qint32>(1));
        entry.Accession = query.value<QString>(2);
        entry.LastName = query.value<QString>(3);
        entry.FirstName = query.value<QString>(4);
        entries.append(entry);
    }
    query.finish();
    return entries;
}

double Ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// One run of the entries: statuses, then the sample, or `perCommit` samples together in one
// commit, as the samples that waited for the store are stored; prints the figures. False, with
// what went amiss on standard error, when the store refused a status or found the sample unlike
// its entry: then the figures are not those of the run they name.
bool Run(const Database &database, const char *title, const QList<EntryFields> &entries,
         qsizetype perCommit = 1)
{
    const auto store = New<SampleStore>();
    QList<qint32> kitLots;
    for (const char *test : Tests)
        kitLots.append(NewestKitLot(database, QString::fromLatin1(test)));
    QList<qint64> sampleTimes;
    QList<qint64> statusTimes;
    QElapsedTimer whole;
    whole.start();
    qint64 storing = 0;
    qint64 refused = 0;
    qint64 differences = 0;
    QList<FinishedSample> together;
    for (const EntryFields &fields : entries) {
        const qint32 entry = fields.WorklistID;
        FinishedSample sample;
        static_cast<EntryFields &>(sample) = fields;
        sample.SampleID = entry;
        sample.TimeRead = QDateTime::currentDateTimeUtc();
        QList<TestStatusChange> statuses;
        for (int index = 0; index < TestsPerSample; ++index) {
            FinishedResult result;
            result.TestName = QString::fromLatin1(Tests[index]);
            result.Value = 0.5 + (entry + index) % 10;
            result.CPS = 1000 + result.Value * 250;
            result.KitLot = kitLots.at(index);
            result.ResultTime = sample.TimeRead;
            result.Decimals = 2;
            sample.Results.append(result);
            statuses.append({entry, result.TestName, result.KitLot, RunStatus::Sampled});
        }
        QElapsedTimer status;
        status.start();
        refused += store->RecordTestStatuses(statuses).size();
        statusTimes.append(status.nsecsElapsed());
        together.append(sample);
        if (together.size() < perCommit && &fields != &entries.constLast())
            continue;
        QElapsedTimer one;
        one.start();
        const QList<StoredSample> stored =
            perCommit == 1 ? QList{store->StoreFinishedSample(sample)}
                           : store->StoreFinishedSamplesWithoutWaiting(together);
        sampleTimes.append(one.nsecsElapsed());
        storing += sampleTimes.last();
        for (const StoredSample &one : stored)
            differences += one.Differences.size();
        together.clear();
    }
    const qint64 total = whole.nsecsElapsed();
    std::sort(sampleTimes.begin(), sampleTimes.end());
    std::sort(statusTimes.begin(), statusTimes.end());
    const double results = double(entries.size()) * TestsPerSample;
    std::printf("%s\n", title);
    std::printf("  samples stored            %lld (%d results each)\n",
                static_cast<long long>(entries.size()), TestsPerSample);
    std::printf("  results per second        %.0f storing only, %.0f with the test statuses\n",
                results / (double(storing) / 1e9), results / (double(total) / 1e9));
    std::printf("  commit of %lld sample(s) (ms) median %.2f, 99th percentile %.2f, slowest %.2f\n",
                static_cast<long long>(perCommit), Ms(sampleTimes.at(sampleTimes.size() / 2)),
                Ms(sampleTimes.at(sampleTimes.size() * 99 / 100)), Ms(sampleTimes.last()));
    std::printf("  test statuses of a sample (ms)          median %.2f, slowest %.2f\n",
                Ms(statusTimes.at(statusTimes.size() / 2)), Ms(statusTimes.last()));
    if (refused == 0 && differences == 0)
        return true;
    std::fprintf(stderr, "%lld test statuses refused, %lld fields unlike the worklist's\n",
                 static_cast<long long>(refused), static_cast<long long>(differences));
    return false;
}

qint64 Count(const Database &database, const char *table)
{
    return QueryValue(database.connection(),
                      QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
        .toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A new database every run, in the folder given (the disk it is on sets the figures).
    QTemporaryDir temporary(argc > 1 ? QString::fromLocal8Bit(argv[1]) +
                                           QStringLiteral("/sample_store_bench-XXXXXX")
                                     : QString());
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(temporary);
    if (!database)
        return 1;

    const int entries = BenchRounds(Entries, BriefEntries);
    BenchWorklist::Fill(*database, entries, LastProposedSampleCup);
    if (!Run(*database, "New database", WaitingPatients(*database)))
        return 1;
    BenchSamples::Preload(*database, BenchRounds(PreloadedResults, BriefPreloadedResults) -
                                         int(Count(*database, "Results")));
    std::printf("\n(%lld results already stored)\n",
                static_cast<long long>(Count(*database, "Results")));
    BenchWorklist::Fill(*database, entries, LastProposedSampleCup);
    if (!Run(*database, "With the results of earlier runs", WaitingPatients(*database)))
        return 1;
    // The samples that waited for the store, as many to a commit as the system object stores.
    BenchWorklist::Fill(*database, entries, LastProposedSampleCup);
    if (!Run(*database, "Several samples to a commit", WaitingPatients(*database),
             SamplesPerCommit))
        return 1;
    // The same again with no flush to the disk at each commit: what the rows cost apart from the
    // commit's flush, the part that samples sharing a commit would share.
    SqlQuery(*database, QStringLiteral("PRAGMA synchronous = OFF")).exec();
    BenchWorklist::Fill(*database, entries, LastProposedSampleCup);
    const bool unflushed =
        Run(*database, "The same without the flush at each commit (the rows alone)",
            WaitingPatients(*database));
    SqlQuery(*database, QStringLiteral("PRAGMA synchronous = FULL")).exec();
    if (!unflushed)
        return 1;

    SetCurrentDatabase(nullptr);
    return 0;
}
