#!/usr/bin/env bash
# Runs one benchmark of a benchmark program alone in a new process, again and again, and prints
# the median, least and most of its real time (and of the fresh pages it touched, where the
# benchmark counts them): what the first run of a process costs, which no run of the program's
# own repetitions can show.
#   bench/first-run.sh build/bench/qclog_bench 'FirstFillAndShow' [runs, default 7]
set -euo pipefail
program=$1
filter=$2
runs=${3:-7}
for _ in $(seq "$runs"); do
    "$program" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null
done | python3 -c '
import json, statistics, sys
decoder, text, times, faults, unit, name = json.JSONDecoder(), sys.stdin.read(), [], [], "", ""
at = 0
while True:
    at = text.find("{", at)
    if at < 0:
        break
    report, at = decoder.raw_decode(text, at)
    for run in report.get("benchmarks", []):
        name, unit = run["name"], run["time_unit"]
        times.append(run["real_time"])
        if "faults" in run:
            faults.append(run["faults"])
if not times:
    sys.exit("no run of that name")
print(f"{name}: median {statistics.median(times):.1f} {unit}, least {min(times):.1f},"
      f" most {max(times):.1f} ({len(times)} runs)"
      + (f"; page faults median {statistics.median(faults):.0f}" if faults else ""))
'
