// The worklist display on a worklist of 10,000 entries (2,500 of each kind, one entry in ten
// started with three tests), 12,000 rows, and on one of 100,008 rows (20,834 entries of each
// kind):
// - the Worklist Display button pressed, with and without the creation time shown, on the entry
//   screen until the display is filled and painted (target 50 ms); also as the first fill of
//   the process;
// - a header panel chosen, sorting the list by its column (target 50 ms);
// - the instrument's announcement that it changed a test's status of one entry, while the display
//   shows it with a row chosen: that entry's rows read anew and the chosen row chosen again,
//   painted (announced at most once a cycle of the instrument; target 5 ms);
// - the reference: a QTableView over a QStandardItemModel of as many rows of ten texts, filled
//   and painted.

#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/WorklistData.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "worklist/frmWorklistDisplay.h"
#include "worklist/frmWorklistEntry.h"

#include "BenchErrors.h"
#include "BenchWorklist.h"
#include "ReferenceTable.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int EntriesPerKind = 2500;
constexpr int StartedEvery = 10;
constexpr int Rows = 12000;
// The entries added to make the display 100,008 rows long, when first asked for.
constexpr int ManyRows = 100008;
constexpr int AddedPerKind = 18334;

BenchErrors::ErrorCounter g_errors;

void CheckNoErrors(benchmark::State &state)
{
    BenchErrors::CheckNoErrors(state, g_errors);
}

// The creation time is shown or not as the display finds the setting when it loads.
void LoadDisplay(bool extendedView)
{
    SqlQuery(*CurrentDatabase(), QStringLiteral("UPDATE Config SET Config_ExtendedView = :on"))
        .bind(QStringLiteral(":on"), extendedView ? 1 : 0)
        .exec();
    DefaultInstance<frmWorklistDisplay>().Unload();
    DoEvents();
    DefaultInstance<frmWorklistDisplay>().Load();
}

// The worklist as long as the display of `rows` needs it.
void WorklistOf(qint64 rows)
{
    static bool added = false;
    if (rows == ManyRows && !std::exchange(added, true))
        BenchWorklist::Fill(*CurrentDatabase(), AddedPerKind, LastProposedSampleCup, StartedEvery);
}

void FillAndShow(benchmark::State &state)
{
    WorklistOf(state.range(1));
    LoadDisplay(state.range(0) != 0);
    frmWorklistEntry &entryScreen = DefaultInstance<frmWorklistEntry>();
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    for (auto _ : state) {
        state.PauseTiming();
        display.Hide();
        entryScreen.Show();
        DoEvents();
        state.ResumeTiming();
        entryScreen.SScmdWorklistDisplay.setValue(true);
        DoEvents();
    }
    state.counters["rows"] = display.mlstDisplay.ListItems().Count();
    CheckNoErrors(state);
}

void SortByColumn(benchmark::State &state)
{
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    qint64 step = 0;
    for (auto _ : state) {
        const qint16 column = static_cast<qint16>(step++ % 2 == 0 ? state.range(0) : 0);
        emit display.SSpnlSortChoice[column].Click();
        DoEvents();
    }
    CheckNoErrors(state);
}

void StatusesAnnounced(benchmark::State &state)
{
    WorklistOf(state.range(0));
    LoadDisplay(false);
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    DefaultInstance<frmWorklistEntry>().Show();
    DoEvents();
    DefaultInstance<frmWorklistEntry>().SScmdWorklistDisplay.setValue(true);
    DoEvents();
    ListItemCollection &rows = display.mlstDisplay.ListItems();
    rows.Item(rows.Count() / 2).setSelected(true);
    const QString chosen = display.mlstDisplay.SelectedItem()->Tag();
    // A started entry in the middle of the worklist, whose first test the instrument reports in
    // process and done in turn.
    SqlQuery started(*CurrentDatabase(),
                     QStringLiteral("SELECT WorklistTests_WorklistID FROM WorklistTests"
                                    " LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM WorklistTests)"));
    started.exec();
    started.next();
    const qint32 entry = started.value<qint32>(0);
    started.finish();
    SqlQuery report(*CurrentDatabase(),
                    QStringLiteral("UPDATE WorklistTests SET WorklistTests_Status = :status"
                                   " WHERE WorklistTests_ID = (SELECT MIN(WorklistTests_ID)"
                                   " FROM WorklistTests WHERE WorklistTests_WorklistID = :entry)"));
    qint64 step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        report.bind(QStringLiteral(":status"), QString::number(step++ % 2 == 0 ? 2 : 1))
            .bind(QStringLiteral(":entry"), entry)
            .exec();
        state.ResumeTiming();
        display.OnPublisherEvent(ResultDataEvent::WorklistStatuses, QVariantList{entry});
        DoEvents();
    }
    if (!display.mlstDisplay.SelectedItem() || display.mlstDisplay.SelectedItem()->Tag() != chosen)
        state.SkipWithError("the chosen row was not chosen again");
    state.counters["rows"] = rows.Count();
    CheckNoErrors(state);
}

void ReferenceFill(benchmark::State &state)
{
    ReferenceTable::FillAndShow(state, int(state.range(0)));
}

BENCHMARK(FillAndShow)
    ->ArgNames({"time_shown", "rows"})
    ->Args({0, Rows})
    ->Args({1, Rows})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SortByColumn)->ArgName("column")->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusesAnnounced)->ArgName("rows")->Arg(Rows)->Unit(benchmark::kMillisecond);
// After the others: from here on the worklist is the long one.
BENCHMARK(FillAndShow)
    ->ArgNames({"time_shown", "rows"})
    ->Args({0, ManyRows})
    ->Args({1, ManyRows})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StatusesAnnounced)->ArgName("rows")->Arg(ManyRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceFill)->ArgName("rows")->Arg(ManyRows)->Unit(benchmark::kMillisecond);
// The first fill of the process, each alone in one
// (--benchmark_filter=FirstFillAndShow/.*rows:12000/).
BENCHMARK(FillAndShow)
    ->Name("FirstFillAndShow")
    ->ArgNames({"time_shown", "rows"})
    ->Args({1, Rows})
    ->Args({1, ManyRows})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    BenchWorklist::Fill(*CurrentDatabase(), EntriesPerKind, LastProposedSampleCup, StartedEvery);

    DefaultInstance<frmWorklistEntry>().Show();
    DoEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    DefaultInstance<frmWorklistDisplay>().Unload();
    DefaultInstance<frmWorklistEntry>().Unload();
    DoEvents();
    return 0;
}
