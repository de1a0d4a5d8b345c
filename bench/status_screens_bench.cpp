// The status screens over the real instrument system object, fed the instrument's status
// messages as text on the link channel:
// - one channel event (a tube moved on the main carousel, a new result) until the home screen is
//   redrawn and painted (target 16 ms);
// - a burst of 200 mixed events (tubes on the three areas, results) absorbed and painted: the
//   time per burst must stay well under a second, or a backlog grows;
// - the reagent screen refreshed and painted with 12 loaded positions and their kits (target
//   30 ms).

#include "BenchScreenSession.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/instrument/InstrumentSystemObject.h"
#include "platform/services/LocalEventChannel.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

BenchErrors::ErrorCounter g_errors;
LocalEventChannel g_link(0);
LocalEventChannel g_results(7);

const char *const Tests[] = {"TSH", "FT4", "T3",  "CRT", "PRL", "HCG",
                             "AFP", "FER", "B12", "PSA", "CEA", "LH"};
const char *const Colors[] = {"0xFF00", "14", "15", "0xFF0000", "0x8080FF", "0xC0C0C0"};

void Send(const QString &line)
{
    g_link.Publish(LinkEvent::InstrumentStatus, line);
}

// Twelve loaded positions with two kit lots each, every area full of tubes, then the full
// report that opens the screens for events.
void FillInstrument()
{
    Send(QStringLiteral("CYCLE 30"));
    for (int position = 1; position <= 12; ++position) {
        const int kit = 4700 + position;
        Send(QStringLiteral("KIT %1 MODE=10 EXP=2027-12-31 LASTADJ=2027-01-10 DUE=2027-02-10")
                 .arg(kit));
        Send(QStringLiteral("KIT %1 MODE=15 EXP=2027-11-30 LASTADJ=2027-01-12 DUE=2027-02-12")
                 .arg(kit + 100));
        Send(QStringLiteral("REAGENT %1 TEST=%2 NAME=%3 COLOR=%4 TESTS=%5 SEV=%6 LOT1=%7/21/305/88"
                            " LOT2=%8/21/306/89")
                 .arg(position)
                 .arg(position + 10)
                 .arg(QLatin1String(Tests[position - 1]))
                 .arg(QLatin1String(Colors[position % 6]))
                 .arg(20 * position)
                 .arg(position % 3 == 0 ? 200 : 1)
                 .arg(kit)
                 .arg(kit + 100));
    }
    const struct
    {
        const char *area;
        int positions;
    } areas[] = {{"LOADCHAIN", 19}, {"CAROUSEL", 60}, {"LUM", 24}};
    for (const auto &area : areas) {
        for (int position = 1; position <= area.positions; ++position) {
            const QString tube = QStringLiteral("%1%2").arg(QLatin1String(area.area)).arg(position);
            Send(QStringLiteral("TUBE %1 SAMPLE=%2 CUP=%3 TEST=TSH COLOR=%4 CYCLES=2 ISCUP=0")
                     .arg(tube)
                     .arg(5000 + position)
                     .arg(position)
                     .arg(QLatin1String(Colors[position % 6])));
            Send(QStringLiteral("PLACE %1 %2 %3")
                     .arg(QLatin1String(area.area))
                     .arg(position)
                     .arg(tube));
        }
    }
    Send(QStringLiteral("REFRESH"));
    DoEvents();
}

void ShowHome()
{
    DefaultInstance<frmReagents>().Hide();
    DefaultInstance<frmHome>().Show();
    DoEvents();
}

// A tube of the area changes colour: the area's event, as a tube moving in does.
QString TubeChange(const char *area, int position, qint64 step)
{
    return QStringLiteral("TUBE %1%2 COLOR=%3")
        .arg(QLatin1String(area))
        .arg(position)
        .arg(QLatin1String(Colors[step % 6]));
}

QString Result(qint64 step)
{
    return QStringLiteral("RESULT CUP=%1 ACC=A%2 TEST=TSH RESULT=%3")
        .arg(step % 999 + 1)
        .arg(step)
        .arg(step % 50 + 0.25);
}

void HomeCarouselEvent(benchmark::State &state)
{
    ShowHome();
    qint64 step = 0;
    for (auto _ : state) {
        Send(TubeChange("CAROUSEL", int(step % 60) + 1, step));
        DoEvents();
        ++step;
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

void HomeNewResult(benchmark::State &state)
{
    ShowHome();
    qint64 step = 0;
    for (auto _ : state) {
        Send(Result(step++));
        DoEvents();
    }
    state.counters["rows"] = DefaultInstance<frmHome>().lsvResults.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

// 200 events as the instrument may send them within a second, absorbed before the next burst.
void HomeBurstOf200(benchmark::State &state)
{
    ShowHome();
    const char *const areas[] = {"CAROUSEL", "LUM", "LOADCHAIN"};
    const int positions[] = {60, 24, 19};
    qint64 step = 0;
    for (auto _ : state) {
        for (int event = 0; event < 200; ++event, ++step) {
            const int area = int(step % 4);
            if (area == 3)
                Send(Result(step));
            else
                Send(TubeChange(areas[area], int(step % positions[area]) + 1, step));
        }
        DoEvents();
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

void ReagentScreenRefresh(benchmark::State &state)
{
    frmReagents &reagents = DefaultInstance<frmReagents>();
    reagents.Show();
    DoEvents();
    qint64 step = 0;
    for (auto _ : state) {
        const int position = int(step % 12) + 1;
        const int kit = 4700 + position;
        Send(QStringLiteral("REAGENT %1 TEST=%2 NAME=%3 COLOR=0xFF00 TESTS=%4 SEV=1"
                            " LOT1=%5/21/305/88 LOT2=%6/21/306/89")
                 .arg(position)
                 .arg(position + 10)
                 .arg(QLatin1String(Tests[position - 1]))
                 .arg(200 - step % 200)
                 .arg(kit)
                 .arg(kit + 100));
        DoEvents();
        ++step;
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

BENCHMARK(HomeCarouselEvent)->Unit(benchmark::kMillisecond);
BENCHMARK(HomeNewResult)->Unit(benchmark::kMillisecond);
BENCHMARK(HomeBurstOf200)->Unit(benchmark::kMillisecond);
BENCHMARK(ReagentScreenRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;

    auto system = std::make_shared<InstrumentSystemObject>(std::make_shared<SystemSettings>());
    g_objSystem = system;
    system->SetLinkChannel(std::shared_ptr<EventChannel>(&g_link, [](EventChannel *) {}));
    const std::shared_ptr<EventChannel> results(&g_results, [](EventChannel *) {});
    for (const qint32 event : {2, 10, 11, 12, 13, 14})
        results->Subscribe(event, DefaultInstance<frmHome>().ReturnMe());
    for (const qint32 event : {10, 14})
        results->Subscribe(event, DefaultInstance<frmReagents>().ReturnMe());
    system->SetResultDataChannel(results);
    FillInstrument();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    system->Stop();
    DefaultInstance<frmReagents>().Unload();
    DefaultInstance<frmHome>().Unload();
    DoEvents();
    g_objSystem.reset();
    return 0;
}
