#!/usr/bin/env bash
# Installs what is missing, builds Corvanel and runs the whole test suite:
# the unit and replay tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the real game in a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
jobs="$(nproc)"

echo "== Build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== Build and tests with sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANEL_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

echo "== The real game in a virtual display"
tests/end_to_end/run_all.sh build
