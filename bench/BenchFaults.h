#pragma once

// Fresh memory a benchmark touched: the minor page faults of the process so far. A page the
// process touches for the first time costs a fault, which is most of what a first fill costs
// more than the next one.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace BenchFaults {

inline long Count()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts the faults from its making to its end into the state's "faults" counter, per iteration.
class Counted
{
public:
    explicit Counted(benchmark::State &state) : m_state(state), m_start(Count()) {}
    ~Counted()
    {
        m_state.counters["faults"] =
            benchmark::Counter(double(Count() - m_start), benchmark::Counter::kAvgIterations);
    }
    Counted(const Counted &) = delete;
    Counted &operator=(const Counted &) = delete;

private:
    benchmark::State &m_state;
    long m_start;
};

} // namespace BenchFaults
