// The worklist entry screen on a worklist of 10,000 entries of each kind (cups 1 to 900 in use,
// 901 to 999 free), driven through its buttons:
// - Next or Previous with the entry shown, per kind (target 5 ms a step);
// - Save of a new patient entry with the duplicate-cup check: on a free cup (re-read, check,
//   add), and on a used cup (re-read, check, the list of patients on it, the new row chosen,
//   add) (target 20 ms);
// - a search answered in the dialog with the found-records list shown, per kind by cup, and
//   patients by last name (target 50 ms);
// - leaving the accession box with four orders pending for it among 20,000, the patient filled
//   and the pending-tests line shown (target 20 ms).

#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "core/modMain.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "worklist/frmWorklistEntry.h"

#include "BenchErrors.h"
#include "BenchWorklist.h"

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
constexpr int OrderedAccessions = 5000;
constexpr int OrdersPerAccession = 4;
constexpr qint16 BiDirectionalLIS = 2;

QPointer<frmWorklistEntry> g_screen;

BenchErrors::ErrorCounter g_errors;

void CheckNoErrors(benchmark::State &state)
{
    BenchErrors::CheckNoErrors(state, g_errors);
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

void SetLISMode(qint16 nMode)
{
    SqlQuery(*CurrentDatabase(), QStringLiteral("UPDATE Config SET Config_LISMode = :mode"))
        .bind(QStringLiteral(":mode"), nMode)
        .exec();
}

void AddPendingOrders()
{
    const Database &database = *CurrentDatabase();
    Transaction transaction(database);
    SqlQuery add(database, QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum, LISOrders_Kind,"
                                          " LISOrders_TestName, LISOrders_LastName,"
                                          " LISOrders_Birthdate) VALUES (:acc, 1, :test,"
                                          " 'Roe', '1975-01-02')"));
    for (int accession = 0; accession < OrderedAccessions; ++accession)
        for (int test = 0; test < OrdersPerAccession; ++test)
            add.bind(QStringLiteral(":acc"), QStringLiteral("L%1").arg(accession))
                .bind(QStringLiteral(":test"), QStringLiteral("T%1").arg(test))
                .exec();
    transaction.commit();
}

void LeaveAccessionWithPendingOrders(benchmark::State &state)
{
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_screen->txtPatientAccession.setText(
            QStringLiteral("L%1").arg(n++ * 7919 % OrderedAccessions));
        state.ResumeTiming();
        bool bCancel = false;
        emit g_screen->txtPatientAccession.Validate(bCancel);
    }
    if (!g_screen->SSpnlPendingLISTests.Visible())
        state.SkipWithError("no pending-tests line");
    CheckNoErrors(state);
}

BENCHMARK(BrowseStep)->ArgName("kind")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveNewPatientOnFreeCup)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveNewPatientOnUsedCup)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchByCup)->ArgName("kind")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchPatientsByLastName)->Unit(benchmark::kMillisecond);
BENCHMARK(LeaveAccessionWithPendingOrders)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    BenchWorklist::Fill(*CurrentDatabase(), EntriesPerKind, UsedCups);
    SetLISMode(BiDirectionalLIS);
    AddPendingOrders();

    g_screen = new frmWorklistEntry;
    g_screen->Show();
    DoEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_screen->Unload();
    DoEvents();
    return 0;
}
