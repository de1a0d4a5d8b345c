// The worklist entry screen on a worklist of 10,000 entries of each kind (cups 1 to 900 in use,
// 901 to 999 free), driven through its buttons:
// - Next or Previous with the entry shown, per kind (target 5 ms a step);
// - Save of a new patient entry with the duplicate-cup check: on a free cup (re-read, check,
//   add), and on a used cup (re-read, check, the list of patients on it, the new row chosen,
//   add) (target 20 ms);
// - a search answered in the dialog with the found-records list shown, per kind by cup, and
//   patients by last name (target 50 ms).

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/StringTable.h"
#include "components/WorklistData.h"
#include "core/modMain.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DoEvents.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "worklist/frmWorklistEntry.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int EntriesPerKind = 10000;
constexpr int UsedCups = 900;
constexpr qint32 UsedCup = 5;
constexpr qint32 FreeCup = 950;

const char *const LastNames[] = {"Adams",  "Baker",  "Clark",  "Davis", "Evans",
                                 "Fisher", "Garcia", "Harris", "Jones", "Smith"};

QPointer<frmWorklistEntry> g_screen;

// Counts what reaches ReportError: a step that failed on the way is no measurement.
class ErrorCounter final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        ++count;
        return true;
    }
    int count = 0;
};
ErrorCounter g_errors;

void CheckNoErrors(benchmark::State &state)
{
    if (g_errors.count > 0)
        state.SkipWithError("the screen reported an error");
    g_errors.count = 0;
}

// The worklist, written in one transaction straight into the tables.
void FillWorklist(const Database &database)
{
    Transaction transaction(database);
    SqlQuery entry(database, QStringLiteral("INSERT INTO Worklist (Worklist_Kind,"
                                            " Worklist_SampleCupNum, Worklist_TimeCreated)"
                                            " VALUES (:kind, :cup, :time) RETURNING Worklist_ID"));
    const auto insertEntry = [&entry](qint32 kind, int index) {
        entry.bind(QStringLiteral(":kind"), kind)
            .bind(QStringLiteral(":cup"), index % UsedCups + 1)
            .bind(QStringLiteral(":time"), QStringLiteral("2024-05-02T08:00:00.000Z"))
            .exec();
        entry.next();
        const qint32 id = entry.value<qint32>(0);
        entry.finish();
        return id;
    };
    SqlQuery patient(database, QStringLiteral("INSERT INTO PatWL (PatWL_WorklistID, PatWL_AccNum,"
                                              " PatWL_LastName, PatWL_FirstName)"
                                              " VALUES (:id, :acc, :last, 'Pat')"));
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
        patient.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Patient, index))
            .bind(QStringLiteral(":acc"), accession)
            .bind(QStringLiteral(":last"),
                  QString::fromLatin1(LastNames[index % std::size(LastNames)]))
            .exec();
        control.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Control, index)).exec();
        adjustor.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Adjustor, index)).exec();
        verifier.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Verifier, index))
            .bind(QStringLiteral(":acc"), accession)
            .exec();
    }
    transaction.commit();
}

void ChooseKind(qint32 kind)
{
    g_screen->SScmdChoice[static_cast<qint16>(kind - 1)].setValue(true);
    DoEvents();
}

// Drops the entries the benchmark added, between timed steps.
void RemoveAddedPatients()
{
    SqlQuery(*CurrentDatabase(), QStringLiteral("DELETE FROM Worklist WHERE Worklist_Kind = 1"
                                                " AND Worklist_ID IN (SELECT PatWL_WorklistID"
                                                " FROM PatWL WHERE PatWL_AccNum = 'NEW')"))
        .exec();
}

void BrowseStep(benchmark::State &state)
{
    ChooseKind(static_cast<qint32>(state.range(0)));
    g_screen->SScmdNext.setValue(true);
    qint64 step = 0;
    for (auto _ : state) {
        SSCommand &button = (step++ / 500) % 2 == 0 ? g_screen->SScmdNext : g_screen->SScmdPrevious;
        button.setValue(true);
    }
    ChooseKind(WorklistKind::Patient);
    CheckNoErrors(state);
}

void TypeNewPatient(qint32 cup)
{
    g_screen->txtPatientCupNum.setText(QString::number(cup));
    g_screen->txtPatientAccession.setText(QStringLiteral("NEW"));
    g_screen->txtPatientLast.setText(QStringLiteral("Bench"));
}

void SaveNewPatientOnFreeCup(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TypeNewPatient(FreeCup);
        state.ResumeTiming();
        g_screen->SScmdSave.setValue(true);
        state.PauseTiming();
        RemoveAddedPatients();
        state.ResumeTiming();
    }
    CheckNoErrors(state);
}

void SaveNewPatientOnUsedCup(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TypeNewPatient(UsedCup);
        state.ResumeTiming();
        g_screen->SScmdSave.setValue(true);
        ListItemCollection &rows = g_screen->lstvDupSampleCupRecs.ListItems();
        rows.Item(rows.Count()).setSelected(true);
        g_screen->SScmdDSCROK.setValue(true);
        state.PauseTiming();
        RemoveAddedPatients();
        state.ResumeTiming();
    }
    CheckNoErrors(state);
}

// The dialog's answer: Search pressed, the criteria handed back, the list shown.
void SearchWithFoundList(benchmark::State &state, qint32 kind, const QStringList &fields)
{
    ChooseKind(kind);
    for (auto _ : state) {
        g_screen->SScmdSearch.setValue(true);
        frmSearch *dialog = nullptr;
        for (Form *form : Forms())
            if (auto *found = qobject_cast<frmSearch *>(form); found && found->Visible())
                dialog = found;
        QStringList seven = fields;
        while (seven.size() < 7)
            seven.append(QString());
        emit dialog->SearchCriteria(false, seven[0], seven[1], seven[2], seven[3], seven[4],
                                    seven[5], seven[6]);
        state.PauseTiming();
        if (!g_screen->SSpnlFoundRes.Visible())
            state.SkipWithError("no found list");
        state.counters["rows"] = g_screen->lstvFoundResults.ListItems().Count();
        dialog->Unload();
        g_screen->SScmdFoundResCancel.setValue(true);
        state.ResumeTiming();
    }
    ChooseKind(WorklistKind::Patient);
    CheckNoErrors(state);
}

void SearchByCup(benchmark::State &state)
{
    SearchWithFoundList(state, static_cast<qint32>(state.range(0)), {QString::number(UsedCup)});
}

void SearchPatientsByLastName(benchmark::State &state)
{
    SearchWithFoundList(state, WorklistKind::Patient,
                        {QString(), QString(), QStringLiteral("Smith")});
}

BENCHMARK(BrowseStep)->ArgName("kind")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveNewPatientOnFreeCup)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveNewPatientOnUsedCup)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchByCup)->ArgName("kind")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchPatientsByLastName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    OpenResult opened = Database::open(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!opened.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return 1;
    }
    SetCurrentDatabase(std::move(opened.database));
    RegisterServiceComponents();
    RegisterCoreComponents();
    RegisterStoreComponents();
    g_objStringTable = New<StringTable>();
    g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    const qint32 lCookie = g_objErrorChannel->Subscribe(0, &g_errors);
    FillWorklist(*CurrentDatabase());

    g_screen = new frmWorklistEntry;
    g_screen->Show();
    DoEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_screen->Unload();
    DoEvents();
    g_objErrorChannel->Unsubscribe(0, lCookie);
    g_objErrorChannel.reset();
    g_objStringTable.reset();
    SetCurrentDatabase(nullptr);
    return 0;
}
