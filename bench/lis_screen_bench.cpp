// The LIS screen over a year of stored results (100,000, the older 90,000 cleared from the LIS
// list) with 10,000 results of today still on it, and with all 100,000 on it:
// - the list loaded and shown as the toolbar's LIS button shows it (target 50 ms), today's
//   10,000 and, all dates chosen, the 100,000; also as the first load of the process;
// - Tag All over the 10,000 rows, each tag written to the store.

#include "components/EventChannel.h"
#include "components/LISLink.h"
#include "core/modMain.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/SqlQuery.h"

#include "BenchSamples.h"
#include "BenchScreenSession.h"

#include "dialogs/frmDateRange.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int StoredResults = 100000;
constexpr int ListedResults = 10000;
// The date dialog's choice of every date.
constexpr qint16 AllDatesPanel = 2;

BenchErrors::ErrorCounter g_errors;

// The link the screen hands results to; the benchmark sends nothing.
class IdleLink final : public LISLink, public LISLinkFactory
{
public:
    void RegisterChannel(std::shared_ptr<EventChannel>) override {}
    void UnregisterChannel() override {}
    QString Start() override { return {}; }
    void Stop() override {}
    bool IsOpen() const override { return false; }
    LISLineState LineState() const override { return {}; }
    void SendResults(const QList<qint32> &) override {}
    void SendHostQuery(const QString &) override {}
    bool QueryPending() const override { return false; }
    void CancelHostQuery() override {}
    std::shared_ptr<LISLink> GetLink() override { return std::make_shared<IdleLink>(); }
};

frmLIS &Screen()
{
    return DefaultInstance<frmLIS>();
}

// The newest results back on the list, made during today.
void ListNewest(const Database &database)
{
    const QDateTime start(QDate::currentDate(), QTime(0, 0, 1));
    SqlQuery(database,
             QStringLiteral("UPDATE Results SET Res_ClearedFromLIS = 0,"
                            " Res_TimeCreated = strftime('%Y-%m-%dT%H:%M:%fZ', :start,"
                            " '+' || (Res_ID % :listed) || ' seconds')"
                            " WHERE Res_ID > (SELECT MAX(Res_ID) FROM Results) - :listed"))
        .bind(QStringLiteral(":start"), start.toUTC().toString(Qt::ISODateWithMs))
        .bind(QStringLiteral(":listed"), ListedResults)
        .exec();
}

void ShowRefreshed()
{
    Screen().Hide();
    DoEvents();
    Screen().bRefreshList = true;
    Screen().Show();
    DoEvents();
}

// Every result back on the list and every date chosen on the date dialog, as a lab that never
// clears its list sees it; OK on the dialog loads the list, inside `load`.
void ChooseAllDates(const std::function<void(const std::function<void()> &)> &load)
{
    static bool allListed = false;
    if (!std::exchange(allListed, true))
        SqlQuery(*CurrentDatabase(), QStringLiteral("UPDATE Results SET Res_ClearedFromLIS = 0"))
            .exec();
    // Shown without a load of its own: the dialog opens over the screen.
    Screen().Show();
    DoEvents();
    emit Screen().SScmdDateTime.Click();
    DoEvents();
    for (Form *form : Forms()) {
        if (auto *range = qobject_cast<frmDateRange *>(form); range && range->Visible()) {
            emit range->pnlDateRange[AllDatesPanel].Click();
            DoEvents();
            load([range] {
                emit range->SScmdOK.Click();
                DoEvents();
            });
        }
    }
}

void LoadAndShow(benchmark::State &state)
{
    if (state.range(0) == StoredResults)
        ChooseAllDates([](const std::function<void()> &choose) { choose(); });
    for (auto _ : state)
        ShowRefreshed();
    state.counters["rows"] = Screen().ListViewLISRecords.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

// The first load of the process, alone in it (--benchmark_filter=FirstLoad): today's list as
// the LIS button loads it, or the list of every date as choosing them loads it.
void FirstLoad(benchmark::State &state)
{
    for (auto _ : state) {
        if (state.range(0) == StoredResults) {
            state.PauseTiming();
            ChooseAllDates([&state](const std::function<void()> &choose) {
                state.ResumeTiming();
                choose();
                state.PauseTiming();
            });
            state.ResumeTiming();
        } else {
            ShowRefreshed();
        }
    }
    state.counters["rows"] = Screen().ListViewLISRecords.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

void TagAll(benchmark::State &state)
{
    for (auto _ : state) {
        emit Screen().SScmdTagAll.Click();
        DoEvents();
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

BENCHMARK(LoadAndShow)->ArgName("listed")->Arg(ListedResults)->Unit(benchmark::kMillisecond);
BENCHMARK(TagAll)->Unit(benchmark::kMillisecond)->Iterations(4);
// After the others: from here on every result is on the list.
BENCHMARK(LoadAndShow)->ArgName("listed")->Arg(StoredResults)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoad)
    ->ArgName("listed")
    ->Arg(ListedResults)
    ->Arg(StoredResults)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    ConnectShellServices();
    BenchSamples::Preload(*CurrentDatabase(), StoredResults);
    ListNewest(*CurrentDatabase());
    ComponentRegistry::instance().registerFactory<LISLinkFactory>(
        [] { return std::make_shared<IdleLink>(); });
    const auto channels = New<EventChannelFactory>();
    auto results = channels->GetChannel(7, true, 60);
    auto lis = channels->GetChannel(5, true, 60);
    Screen().SetupSubscribers(results, lis);
    Screen().Load();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Screen().Unload();
    return 0;
}
