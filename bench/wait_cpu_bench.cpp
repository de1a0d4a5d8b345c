#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

#include "session/ScreenHelpers.h"

namespace {

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The two-second wait of the kits screen's refusals, the import pause and the backup pause, with
// a screen's timer ticking every 100 ms as the home screen's do: "cpu_ms" is the processor time
// the whole process spent during one wait, "wall_ms" the wait's length on the monotonic clock.
void TwoSecondWait(benchmark::State &state)
{
    QTimer ticking;
    qint64 ticks = 0;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(100);
    double cpu = 0;
    double wall = 0;
    double shortest = 1e9;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuBefore = ProcessCpuSeconds();
        clock.start();
        WaitSeconds(2);
        const double waited = double(clock.nsecsElapsed()) / 1e6;
        cpu += (ProcessCpuSeconds() - cpuBefore) * 1000;
        wall += waited;
        shortest = std::min(shortest, waited);
    }
    const double runs = double(state.iterations());
    state.counters["cpu_ms"] = cpu / runs;
    state.counters["wall_ms"] = wall / runs;
    state.counters["shortest_wall_ms"] = shortest;
    state.counters["timer_ticks"] = double(ticks) / runs;
}
BENCHMARK(TwoSecondWait)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
