#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there: the first memory fault or undefined behaviour fails the
# test program that met it. Line tables only (-g1) and -O1 keep the build affordable on a small
# machine, and each test program runs whole in one process, its cases in a shuffled order: a
# sanitized process is slow to start, and a case that depends on the ones before it fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DTESSARYN_BUILD_BENCH=OFF \
    -DTESSARYN_TEST_EACH_CASE=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -g1 ${sanitize}" \
    -DCMAKE_EXE_LINKER_FLAGS="${sanitize}" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# Leak detection is off: Qt, fontconfig and the offscreen platform keep allocations for the
# life of the process, which LeakSanitizer would report at the end of every test program.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:${ASAN_OPTIONS:-}"
# Undefined behaviour stays recoverable at compile time so that the suppressions (faults inside
# Qt's own headers) are honoured; halt_on_error still stops at the first one reported.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=${PWD}/scripts/ubsan.supp:${UBSAN_OPTIONS:-}"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600
