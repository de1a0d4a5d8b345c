#pragma once

#include <QtGlobal>

// A benchmark that is not a Google Benchmark program runs briefly when TESSARYN_BENCH_BRIEF=1 (as
// scripts/bench-smoke.sh runs every benchmark, to show it still works): a few rounds of each
// measure instead of the many its figures need.
inline bool BenchBrief()
{
    return qEnvironmentVariableIntValue("TESSARYN_BENCH_BRIEF") == 1;
}

inline int BenchRounds(int full, int brief)
{
    return BenchBrief() ? brief : full;
}
