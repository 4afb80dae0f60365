#!/usr/bin/env bash
# The full soak: a million frames of seeded random play under AddressSanitizer
# and UndefinedBehaviorSanitizer, failing on any sanitizer report, on the game
# ending, or on resident memory that still grows after the first minute.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANEL_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target corvanel-soak game-data
build-sanitize/corvanel-soak build-sanitize/run "${1:-1000000}" "${2:-1}"
