#!/usr/bin/env bash
# Runs every benchmark program built in build/bench (and its sub-folders) once, briefly, so that
# none stops working unseen; the figures of so short a run mean nothing. Whatever is built there
# runs, whoever added it:
#   - a Google Benchmark program for a minimal time (BENCHMARK_MIN_TIME, which it reads as it
#     reads --benchmark_min_time; a benchmark that fixes its own iterations keeps them);
#   - any other program with TESSARYN_BENCH_BRIEF=1, which each honours with a few rounds of each
#     measure (bench/BenchBrief.h).
# A shared library there (one a benchmark preloads) is no program of its own.
# Each runs headless (Qt's offscreen platform) on settings and data folders of its own. A program
# fails the run when it ends otherwise than with 0 or within its time, when Google Benchmark says
# an error occurred, or when it writes a warning, critical or fatal message other than the
# offscreen platform's own notices.
#   scripts/bench-smoke.sh [seconds each program may take, default 600]
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-600}
scripts/setup.sh
scripts/build.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export TESSARYN_BENCH_BRIEF=1
export BENCHMARK_MIN_TIME=0.01
# Every message of Qt's says its kind first, so that a warning is told from a notice.
export QT_MESSAGE_PATTERN='%{type}: %{if-category}%{category}: %{endif}%{message}'
# The offscreen platform cannot raise or stack windows, and says so each time it is asked to.
allowed='^warning: This plugin does not support '

mapfile -t programs < <(find build/bench -type f -perm -u+x \
    -not -path '*/CMakeFiles/*' -not -path '*_autogen/*' -not -name '*.so' | sort)
[ "${#programs[@]}" -gt 0 ] || { echo "No benchmark programs in build/bench" >&2; exit 1; }

failed=()
for program in "${programs[@]}"; do
    name=${program#build/bench/}
    folder="$work/${name//\//-}"
    mkdir -p "$folder/settings" "$folder/data" "$folder/tmp"
    started=$SECONDS
    status=0
    TESSARYN_SETTINGS_DIR="$folder/settings" TESSARYN_DATA_DIR="$folder/data" TMPDIR="$folder/tmp" \
        timeout --kill-after=10 "$limit" "$program" </dev/null >"$folder/out" 2>"$folder/err" ||
        status=$?
    problems=$(
        grep -h -e 'ERROR OCCURRED' "$folder/out" || true
        grep -E '^(warning|critical|fatal): ' "$folder/err" | grep -Ev "$allowed" || true
    )
    if [ "$status" -ne 0 ] || [ -n "$problems" ]; then
        echo "FAILED $name (exit $status, $((SECONDS - started)) s)"
        tail -n 20 "$folder/out" "$folder/err"
        failed+=("$name")
    else
        echo "ok     $name ($((SECONDS - started)) s)"
    fi
    rm -rf "$folder"
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "Benchmarks that failed: ${failed[*]}" >&2
    exit 1
fi
echo "All ${#programs[@]} benchmark programs ran."
