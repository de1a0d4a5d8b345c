// The worklist record objects on a worklist of 10,000 entries of each kind:
// - a browse step (Next or Previous) with every field of the patient entry read (target 5 ms);
// - the save of a new patient entry as the entry screen makes it: re-read the four kinds, ask
//   whether the cup is in use, list the patients already on it, add the entry (target 20 ms);
// - a patient search by name with the found rows read as the found-records list reads them
//   (target 50 ms).

#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int EntriesPerKind = 10000;

const char *const LastNames[] = {
    "Adams", "Baker",  "Clark", "Davis",  "Evans",  "Fisher", "Garcia", "Harris", "Irwin",
    "Jones", "King",   "Lewis", "Miller", "Nelson", "Owens",  "Parker", "Quinn",  "Reed",
    "Smith", "Turner", "Upton", "Vance",  "Walker", "Young",  "Zimmer",
};

qint32 CupOf(int index)
{
    return index % LastProposedSampleCup + 1;
}

qint32 InsertEntry(SqlQuery &entry, qint32 kind, int index)
{
    entry.bind(QStringLiteral(":kind"), kind)
        .bind(QStringLiteral(":cup"), CupOf(index))
        .bind(QStringLiteral(":time"), QStringLiteral("2024-05-02T08:00:00.000Z"))
        .exec();
    entry.next();
    const qint32 id = entry.value<qint32>(0);
    entry.finish();
    return id;
}

// The worklist, written in one transaction straight into the tables.
void FillWorklist(const Database &database)
{
    Transaction transaction(database);
    SqlQuery entry(database, QStringLiteral("INSERT INTO Worklist (Worklist_Kind,"
                                            " Worklist_SampleCupNum, Worklist_TimeCreated)"
                                            " VALUES (:kind, :cup, :time) RETURNING Worklist_ID"));
    SqlQuery patient(database, QStringLiteral("INSERT INTO PatWL (PatWL_WorklistID, PatWL_AccNum,"
                                              " PatWL_LastName, PatWL_FirstName, PatWL_Sex,"
                                              " PatWL_Birthdate) VALUES (:id, :acc, :last,"
                                              " 'Pat', 1, '1970-01-01')"));
    SqlQuery control(database, QStringLiteral("INSERT INTO CtlWL (CtlWL_WorklistID,"
                                              " CtlWL_ControlsID, CtlWL_ControlLevel)"
                                              " SELECT :id, MIN(Controls_ID), 1 FROM Controls"));
    SqlQuery adjustor(database, QStringLiteral("INSERT INTO AdjWL (AdjWL_WorklistID,"
                                               " AdjWL_AdjustorsID)"
                                               " SELECT :id, MIN(Adjustors_ID) FROM Adjustors"));
    SqlQuery verifier(database, QStringLiteral("INSERT INTO VerWL (VerWL_WorklistID, VerWL_AccNum,"
                                               " VerWL_VerifierLotNum, VerWL_VerifierLevel,"
                                               " VerWL_VerifierLowRange, VerWL_VerifierHighRange)"
                                               " VALUES (:id, :acc, 'L1', 65, 1.5, 9.5)"));
    for (int index = 0; index < EntriesPerKind; ++index) {
        const QString accession = QStringLiteral("A%1").arg(index, 6, 10, QLatin1Char('0'));
        const QString lastName = QString::fromLatin1(LastNames[index % std::size(LastNames)]);
        patient.bind(QStringLiteral(":id"), InsertEntry(entry, WorklistKind::Patient, index))
            .bind(QStringLiteral(":acc"), accession)
            .bind(QStringLiteral(":last"), lastName)
            .exec();
        control.bind(QStringLiteral(":id"), InsertEntry(entry, WorklistKind::Control, index))
            .exec();
        adjustor.bind(QStringLiteral(":id"), InsertEntry(entry, WorklistKind::Adjustor, index))
            .exec();
        verifier.bind(QStringLiteral(":id"), InsertEntry(entry, WorklistKind::Verifier, index))
            .bind(QStringLiteral(":acc"), accession)
            .exec();
    }
    transaction.commit();
}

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    OpenResult opened = Database::open(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!opened.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return 1;
    }
    FillWorklist(*opened.database);
    SetCurrentDatabase(std::move(opened.database));
    RegisterStoreComponents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
