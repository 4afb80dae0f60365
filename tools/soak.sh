#!/usr/bin/env bash
# The full soak: a million frames of seeded random play under AddressSanitizer
# and UndefinedBehaviorSanitizer, failing on any sanitizer report, on the game
# ending, or on resident memory that still grows after the first minute.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANEL_SANITIZE=ON -DCORVANEL_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target corvanel-soak game-data
# Freed memory waits in the sanitizer's quarantine, kept small here, and the
# sanitizer's allocator keeps caches of its own: the growth allowed is larger
# than in a plain build, where the test command holds it to 2 MiB.
ASAN_OPTIONS=quarantine_size_mb=4 build-sanitize/corvanel-soak build-sanitize/run "${1:-1000000}" "${2:-1}" 16384
