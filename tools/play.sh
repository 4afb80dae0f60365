#!/usr/bin/env bash
# Installs what is missing, builds Corvanel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVANEL_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target corvanel
cd build/run
exec ../corvanel
