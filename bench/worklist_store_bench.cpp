// The worklist record objects on a worklist of 10,000 entries of each kind:
// - a browse step (Next or Previous) with every field of the patient entry read (target 5 ms);
// - the save of a new patient entry as the entry screen makes it: re-read the four kinds, ask
//   whether the cup is in use, list the patients already on it, add the entry (target 20 ms);
// - a patient search by name with the found rows read as the found-records list reads them
//   (target 50 ms);
// - the worklist display's read of the whole worklist at once, every kind (target 100 ms with
//   filling the list).

#include "BenchDatabase.h"
#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "components/WorklistListing.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include "BenchWorklist.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int EntriesPerKind = 10000;

void ReadPatient(PatWLCollab &patients)
{
    benchmark::DoNotOptimize(patients.PrimaryKey());
    benchmark::DoNotOptimize(patients.SampleStatus());
    benchmark::DoNotOptimize(patients.SampleCupNum());
    benchmark::DoNotOptimize(patients.ManDilFact());
    benchmark::DoNotOptimize(patients.AccNum());
    benchmark::DoNotOptimize(patients.LastName());
    benchmark::DoNotOptimize(patients.FirstName());
    benchmark::DoNotOptimize(patients.Identifier());
    benchmark::DoNotOptimize(patients.Sex());
    benchmark::DoNotOptimize(patients.Birthdate());
    benchmark::DoNotOptimize(patients.PhysicianName());
    benchmark::DoNotOptimize(patients.Comments());
    benchmark::DoNotOptimize(patients.LinkToSampleID());
}

// Next (or Previous) as the browse buttons do it: one move, back to the other end at the end.
void BrowseStep(benchmark::State &state)
{
    const bool forward = state.range(0) != 0;
    const auto patients = New<CollabFactory>()->GetPatWLCollab();
    patients->Fetch();
    forward ? patients->MoveFirst() : patients->MoveLast();
    for (auto _ : state) {
        if (forward ? !patients->MoveNext() || patients->Eof()
                    : !patients->MovePrevious() || patients->Bof())
            forward ? patients->MoveFirst() : patients->MoveLast();
        ReadPatient(*patients);
    }
}

BENCHMARK(BrowseStep)->Arg(1)->Arg(0)->ArgName("next")->Unit(benchmark::kMicrosecond);

void SaveNewPatient(benchmark::State &state)
{
    const auto factory = New<CollabFactory>();
    const auto patients = factory->GetPatWLCollab();
    const auto controls = factory->GetCtlWLCollab();
    const auto adjustors = factory->GetAdjWLCollab();
    const auto verifiers = factory->GetVerWLCollab();
    qint16 cup = 17;
    for (auto _ : state) {
        patients->Fetch();
        adjustors->Requery();
        controls->Requery();
        verifiers->Requery();
        if (patients->SampleCupInUse(cup)) {
            for (patients->MoveFirst(); !patients->Eof(); patients->MoveNext()) {
                if (patients->SampleCupNum() != cup)
                    continue;
                benchmark::DoNotOptimize(patients->PrimaryKey());
                benchmark::DoNotOptimize(patients->TimeCreated());
                benchmark::DoNotOptimize(patients->AccNum());
                benchmark::DoNotOptimize(patients->LastName());
                benchmark::DoNotOptimize(patients->FirstName());
            }
        }
        patients->AddNew();
        patients->SetSampleCupNum(cup);
        patients->SetManDilFact(1);
        patients->SetAccNum(QStringLiteral("NEW-1"));
        patients->SetLastName(QStringLiteral("Benchmark"));
        patients->SetFirstName(QStringLiteral("Pat"));
        patients->SetIdentifier(QStringLiteral("ID-1"));
        patients->SetSex(2);
        patients->SetBirthdate(QDate(1984, 7, 1));
        patients->SetPhysicianName(QStringLiteral("Dr. Bench"));
        patients->SetComments(QStringLiteral("timing"));
        patients->Update();
        cup = qint16(cup % LastProposedSampleCup + 1);
    }
}

BENCHMARK(SaveNewPatient)->Unit(benchmark::kMillisecond);

void SearchPatients(benchmark::State &state)
{
    const auto patients = New<CollabFactory>()->GetPatWLCollab();
    qint64 rows = 0;
    for (auto _ : state) {
        patients->Search({0, {}, QStringLiteral("mil"), {}});
        rows = 0;
        for (patients->MoveFirst(); !patients->Eof(); patients->MoveNext()) {
            benchmark::DoNotOptimize(patients->SampleCupNum());
            benchmark::DoNotOptimize(patients->AccNum());
            benchmark::DoNotOptimize(patients->LastName());
            benchmark::DoNotOptimize(patients->FirstName());
            benchmark::DoNotOptimize(patients->PrimaryKey());
            ++rows;
        }
        patients->Fetch();
    }
    state.counters["found rows"] = double(rows);
}

BENCHMARK(SearchPatients)->Unit(benchmark::kMillisecond);

void ReadWholeWorklist(benchmark::State &state)
{
    const auto listing = New<WorklistListing>();
    qsizetype entries = 0;
    for (auto _ : state) {
        const std::shared_ptr<const WorklistListingBlock> read = listing->ReadListing();
        entries = qsizetype(read->entries.size());
        benchmark::DoNotOptimize(read->entries.data());
    }
    state.counters["entries"] = double(entries);
}

BENCHMARK(ReadWholeWorklist)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!database)
        return 1;
    BenchWorklist::Fill(*database, EntriesPerKind, LastProposedSampleCup);
    SetCurrentDatabase(database);
    RegisterStoreComponents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
