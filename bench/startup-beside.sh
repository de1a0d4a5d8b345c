#!/usr/bin/env bash
# Times the start to the first window of builds of the program (the same sources before and after
# a change) beside the bare Qt Widgets + SQLite program, every one started in turns at each number
# of results stored so that all meet the same load, and prints each median with its ratio to the
# bare program's, the processor time of each start, the load average and the cores; then, for
# the last folder beside the bare program, the launch to main alone (TESSARYN_BENCH_AT_MAIN=1):
# what loading and relocating their libraries and their static constructors cost each.
#   bench/startup-beside.sh BUILD_FOLDER... (for example build-old build)
# Each build folder's bench/startup_bench is started as the program; the bare program is that of
# the last folder. STARTUP_RUNS sets the runs (default 15), STARTUP_RESULTS the numbers of results
# (default "0 100000 1000000"). The databases are those of startup_stored_bench, in
# $TESSARYN_BENCH_DIR or else beside the last folder's benchmarks, built by it when missing.
# Uses the offscreen platform unless QT_QPA_PLATFORM is set; with TESSARYN_BENCH_DRAWN=1 every
# program is timed until its first window has drawn itself.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,14p' "$0" >&2; exit 2; }
last=${*: -1}
root=${TESSARYN_BENCH_DIR:-$last/bench/startup-databases}
for results in ${STARTUP_RESULTS:-0 100000 1000000}; do
    [ -f "$root/results-$results/tessaryn.db" ] ||
        TESSARYN_BENCH_DIR=$root "$last/bench/startup_stored_bench" 1 "$results" >/dev/null
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
python3 - "$root" "${STARTUP_RUNS:-15}" "${STARTUP_RESULTS:-0 100000 1000000}" "$@" <<'EOF'
import os, statistics, subprocess, sys, time

root, runs, sizes, builds = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4:]
programs = [(b, [f"{b}/bench/startup_bench", "--child"]) for b in builds]
programs.append(("bare", [f"{builds[-1]}/bench/bare_window"]))

def start(command, environment):
    """ms from launch to "shown", and the processor time of the whole process."""
    begun = time.perf_counter()
    child = subprocess.Popen(command, env=environment, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    shown = None
    for line in child.stdout:
        if line.strip() == b"shown":
            shown = (time.perf_counter() - begun) * 1e3
            break
    child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if shown is None:
        sys.exit(f"{command[0]} showed no window (status {status})")
    return shown, (usage.ru_utime + usage.ru_stime) * 1e3

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

until = "drawn" if os.environ.get("TESSARYN_BENCH_DRAWN") == "1" else "shown"
print(f"process start to first window {until}, {runs} runs in turns, {os.cpu_count()} cores")
for results in sizes:
    data = f"{root}/results-{results}"
    environment = dict(os.environ, TESSARYN_SETTINGS_DIR=f"{data}/settings",
                       TESSARYN_DATA_DIR=data)
    for _, command in programs:
        start(command, environment)  # a first start writes settings and copies shipped files
    shown = {name: [] for name, _ in programs}
    processor = {name: [] for name, _ in programs}
    loads = [load()]
    for run in range(runs):
        # Each takes every place in the turn in its turn, so that none always follows another.
        for name, command in programs[run % len(programs):] + programs[:run % len(programs)]:
            ms, cpu = start(command, environment)
            shown[name].append(ms)
            processor[name].append(cpu)
    loads.append(load())
    bare = statistics.median(shown["bare"])
    print(f"{results} results stored; load average {loads[0]} before, {loads[1]} after")
    for name, _ in programs:
        quartiles = statistics.quantiles(shown[name], n=4)
        print(f"  {name}: median {statistics.median(shown[name]):.1f} ms (quartiles "
              f"{quartiles[0]:.1f}, {quartiles[2]:.1f}), processor "
              f"{statistics.median(processor[name]):.1f} ms, ratio to the bare program "
              f"{statistics.median(shown[name]) / bare:.2f}")

# The same for every number of results; a folder built before the variable was known would time
# its whole start, so only the last one is timed.
pair = [programs[-2], programs[-1]]
environment = dict(os.environ, TESSARYN_BENCH_AT_MAIN="1")
at_main = {name: [] for name, _ in pair}
loads = [load()]
for run in range(runs):
    for name, command in pair[run % 2:] + pair[:run % 2]:
        at_main[name].append(start(command, environment)[0])
loads.append(load())
print(f"launch to main alone; load average {loads[0]} before, {loads[1]} after")
for name, _ in pair:
    print(f"  {name}: median {statistics.median(at_main[name]):.1f} ms")
print(f"  difference: {statistics.median(at_main[pair[0][0]]) - statistics.median(at_main['bare']):.1f} ms")
EOF
