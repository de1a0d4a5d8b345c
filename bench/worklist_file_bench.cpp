// The worklist text file with 10,000 entries: saving the whole worklist (reading the four record
// objects and writing the file) and loading that file back into an empty worklist (reading,
// parsing, checking the definitions and adding everything in one transaction).

#include "BenchDatabase.h"
#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "components/WorklistExport.h"
#include "components/WorklistImport.h"
#include "platform/services/DisplayFormatter.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "worklist/WorklistFileExport.h"
#include "worklist/WorklistFileImport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times writing the whole worklist to a text file and loading that file back. main opens a
// database in a temporary folder, makes it current, registers the store components and sets the
// file path, all before any benchmark runs. ExportWorklist seeds the worklist through
// WorklistImport outside the timed loop, then saves it to g_filePath on each iteration.
// ImportWorklist empties the worklist untimed and loads that same file on each iteration, so it
// needs the file the export wrote.
constexpr int Entries = 10000;

// Set once in main and shared by both benchmarks: the export writes this file and the import reads
// it.
QString g_filePath;

// The four record objects from one factory, handed together both to SampleWorklist and to the file
// exporter.
struct RecordObjects
{
    std::shared_ptr<PatWLCollab> patients;
    std::shared_ptr<CtlWLCollab> controls;
    std::shared_ptr<AdjWLCollab> adjustors;
    std::shared_ptr<VerWLCollab> verifiers;
};

RecordObjects MakeRecordObjects()
{
    const std::shared_ptr<CollabFactory> factory = New<CollabFactory>();
    return {factory->GetPatWLCollab(), factory->GetCtlWLCollab(), factory->GetAdjWLCollab(),
            factory->GetVerWLCollab()};
}

// 7,000 patients and 1,000 entries of each other kind, on the seeded control lots and adjustors.
WorklistLines SampleWorklist(const RecordObjects &objects)
{
    // Only the first seeded choice of each list is used, so every control entry shares one lot and
    // every adjustor entry shares one level.
    const QString controlName = objects.controls->ControlNames().value(0);
    const qint32 controlLot = objects.controls->ControlLots(controlName).value(0).Key;
    const WorklistChoice test = objects.adjustors->AdjustorTests().value(0);
    const WorklistChoice kitLot = objects.adjustors->KitLots(test.Key).value(0);
    const qint32 adjustor = objects.adjustors->AdjustorLevels(kitLot.Key).value(0).AdjustorsID;
    WorklistLines lines;
    for (int i = 0; i < Entries; ++i) {
        // Cups cycle through 1 to 998: i = 997 gives 998, and i = 998 wraps back to 1.
        const auto cup = qint16(i % 998 + 1);
        // The last digit of i picks the kind: 7, 8 and 9 give one control, adjustor and verifier
        // in ten, and the other seven digits give patients.
        switch (i % 10) {
        case 7:
            lines.Controls.append({cup, 1, 2, controlLot});
            break;
        case 8:
            lines.Adjustors.append({cup, adjustor});
            break;
        case 9:
            lines.Verifiers.append(
                {cup, 1, QStringLiteral("V%1").arg(i), QStringLiteral("VL7"), 'A', 0.5, 12.75});
            break;
        default:
            // The birthdate's day stays within 1 to 28, so it is valid in every month: for i =
            // 100, it is 1990-05-17.
            lines.Patients.append({cup, 1, QStringLiteral("ACC%1").arg(i),
                                   QStringLiteral("Lastname%1").arg(i), QStringLiteral("Jo"),
                                   QStringLiteral("ID%1").arg(i), qint16(i % 3),
                                   QDate(1950 + i % 60, i % 12 + 1, i % 28 + 1),
                                   QStringLiteral("Dr Physician"), QStringLiteral("routine")});
            break;
        }
    }
    return lines;
}

void ClearWorklist()
{
    SqlQuery(*CurrentDatabase(), QStringLiteral("DELETE FROM Worklist")).exec();
}

void ExportWorklist(benchmark::State &state)
{
    const RecordObjects objects = MakeRecordObjects();
    // Clearing first leaves only the sample entries, so each export writes exactly these 10,000
    // lines.
    ClearWorklist();
    New<WorklistImport>()->AddEntries(SampleWorklist(objects));
    const DisplayFormatter formatter;
    const std::shared_ptr<WorklistExport> entries = New<WorklistExport>();
    for (auto _ : state)
        WorklistFileExport(*entries, *objects.patients, *objects.controls, *objects.adjustors,
                           *objects.verifiers)
            .save(g_filePath, formatter);
}

void ImportWorklist(benchmark::State &state)
{
    const DisplayFormatter formatter;
    const std::shared_ptr<AdjData> adjData = New<AdjData>();
    const std::shared_ptr<CtlData> ctlData = New<CtlData>();
    const std::shared_ptr<WorklistImport> import = New<WorklistImport>();
    for (auto _ : state) {
        state.PauseTiming();
        // Each load goes into an empty worklist; the clearing is paused so that only the load is
        // timed.
        ClearWorklist();
        state.ResumeTiming();
        WorklistFileImport(formatter, *adjData, *ctlData, *import).load(g_filePath);
    }
}

// The import reads the file the export wrote, so the export runs first.
BENCHMARK(ExportWorklist)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportWorklist)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    // A null database means the file could not be opened, and the program exits with 1.
    if (!database)
        return 1;
    // The benchmarks reach the store through CurrentDatabase(), so it is set before they run and
    // cleared once they finish.
    SetCurrentDatabase(database);
    RegisterStoreComponents();
    g_filePath = dir.filePath(QStringLiteral("worklist.txt"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
