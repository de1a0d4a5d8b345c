#!/usr/bin/env bash
# Runs the tests built in build/ once more with the clock two years ahead (libfaketime): what
# ships (the laboratory a first start makes, the simulator's scenario) and every test must hold
# whatever the date. The clock keeps running from there; the monotonic clock, which waits and
# timeouts use, is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -d build ] || scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export FAKETIME_DONT_FAKE_MONOTONIC=1
faketime -f '+2y' date '+The clock reads %Y-%m-%d %H:%M:%S'
faketime -f '+2y' ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
