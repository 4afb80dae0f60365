#!/usr/bin/env bash
# Builds Corvanel for the browser into build-web/site/: index.html with its
# .js, .wasm and .data (the game data, preloaded into the page before the
# game starts), ready to be served as they are.
#
#   tools/build-web.sh [--serve [PORT]]
#
# The libraries come from tools/web/build-deps.sh (built once into
# build-web/deps, then kept); the data generator and the renderer of the
# tracks' renditions from the machine's own build in build/ (the test
# build, which tools/test.sh makes), which this builds when they are
# missing. The game is configured with emscripten's CMake toolchain in
# build-web/game, its data written there with renditions of the tracks at
# a lower bitrate, so that the whole page loads quickly.
#
# It also builds the headless driver into a page of its own, in
# build-web/replays/, for the tests (tests/web/game_page_test.py).
#
# With --serve the page is then served on 127.0.0.1 (PORT, 8034 by
# default), and its address printed, until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
serve=false
port=8034
if [ "${1:-}" = --serve ]; then
    serve=true
    port="${2:-$port}"
elif [ $# -gt 0 ]; then
    echo "usage: tools/build-web.sh [--serve [PORT]]" >&2
    exit 2
fi
jobs="$(nproc)"
[ "$jobs" -gt 2 ] && jobs=2
out="$root/build-web"

# The JavaScript half of emscripten needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

tools/setup-debian.sh
tools/web/build-deps.sh "$out"

echo "== The build's own tools for this machine (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_TESTS=ON -DCORVANEL_WERROR=ON >/dev/null
cmake --build build -j"$jobs" --target embed-file make-game-data render-tracks

echo "== The game for the browser (build-web/game)"
emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCORVANEL_TESTS=OFF -DCORVANEL_WERROR=ON \
    -DCORVANEL_WEB_DEPS="$out/deps" -DCORVANEL_HOST_TOOLS="$root/build" \
    -DCORVANEL_RENDITION_QUALITY=-0.1 >/dev/null
cmake --build "$out/game" -j"$jobs" --target corvanel corvanel-headless

site="$out/site"
mkdir -p "$site"
for file in index.html index.js index.wasm index.data; do
    cp "$out/game/$file" "$site/$file.new"
    mv "$site/$file.new" "$site/$file"
done
# The headless driver's page, which plays the replays for the tests
# (tests/web/game_page_test.py), is kept apart from the game's.
mkdir -p "$out/replays"
for file in replays.html replays.js replays.wasm replays.data; do
    cp "$out/game/$file" "$out/replays/$file"
done
echo "== The page is in $site:"
(cd "$site" && for file in index.html index.js index.wasm index.data; do
    printf '   %-12s %10d bytes, %10d gzipped\n' "$file" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done)

if $serve; then
    echo "== Playing at http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
