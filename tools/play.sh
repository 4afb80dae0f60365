#!/usr/bin/env bash
# Installs what is missing, builds Corvanel and starts it. The player's build
# has a folder of its own (build-release/), so that it and the test command's
# build (build/) never rebuild each other.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCORVANEL_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target corvanel
cd build-release/run
exec ../corvanel
