#!/usr/bin/env bash
# Runs the tests built in build/ whose outcome depends on the date once more with the clock two
# years ahead (libfaketime): the laboratory a first start makes and the simulator's scenario must
# hold whatever the date. The clock keeps running from there; the monotonic clock, which waits
# and timeouts use, is left as it is.
#
# The programs run are those whose tests meet the dates the shipped laboratory or the scenario
# holds (kit expirations, adjustments last made and due, control lot expirations) and judge them
# by today: the instrument run and its simulator, the kits screen and adjustment log, the run's
# judgement, the sample store, the new database's seeds and the fields of a stored sample. Every
# other test takes its dates from the clock or fixes them itself, so it gives the same outcome
# on any day; running it again would only double CI's time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -d build ] || scripts/build.sh
programs=(instrument_tests kits_tests runjudgement_tests samplestore_tests store_tests
    reviewdata_tests)
labels="^($(
    IFS='|'
    echo "${programs[*]}"
))\$"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# A program renamed or gone would leave its tests out without a word.
for program in "${programs[@]}"; do
    listed=$(ctest --test-dir build -N --label-regex "^${program}\$" | sed -n 's/^Total Tests: //p')
    [ "${listed:-0}" -gt 0 ] || { echo "No tests labelled ${program} in build/" >&2; exit 1; }
done
export FAKETIME_DONT_FAKE_MONOTONIC=1
faketime -f '+2y' date '+The clock reads %Y-%m-%d %H:%M:%S'
faketime -f '+2y' ctest --test-dir build --label-regex "${labels}" --no-tests=error \
    --output-on-failure --parallel "$(nproc)" --timeout 300
