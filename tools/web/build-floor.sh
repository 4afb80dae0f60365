#!/usr/bin/env bash
# Builds the web floor page (bench/web_floor.cpp): the least a page that
# shows the game can cost, against which the game's page is measured. It is
# built with the browser libraries of tools/web/build-deps.sh and preloads a
# whole data folder, as the game's page preloads the game's data.
#
#   tools/web/build-floor.sh [--data DATA_FOLDER] [BUILD_FOLDER]
#
# DATA_FOLDER is the game data by default (build/run, written by the test
# build; tools/test.sh --quick makes it). The page shows its intro picture,
# plays its splash sound and its menu music, and writes one line in the
# system font the game embeds (the build preloads that font beside the data,
# as fonts/system.ttf). BUILD_FOLDER is build-web by default: the libraries
# are read from BUILD_FOLDER/deps and the page is written to
# BUILD_FOLDER/floor/ (index.html with its .js, .wasm and .data).
#
# Serve and open it with tools/web/chromium.py, for example:
#   tools/web/chromium.py --serve build-web/floor --wait 'window.corvanelFloor && corvanelFloor.firstFrame' \
#       --screenshot floor.png
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$root/build/run"
if [ "${1:-}" = --data ]; then
    data="$2"
    shift 2
fi
out="$(cd "${1:-$root/build-web}" && pwd)"
deps="$out/deps"
floor="$out/floor"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
picture=images/intro.bmp
sound=sounds/splash.wav
music=music/menu.ogg

for file in "$picture" "$sound" "$music"; do
    if [ ! -f "$data/$file" ]; then
        echo "No $file in the data folder $data (tools/test.sh --quick writes the game data into build/run)" >&2
        exit 1
    fi
done
if [ ! -f "$deps/versions.txt" ]; then
    echo "No browser libraries in $deps: run tools/web/build-deps.sh first" >&2
    exit 1
fi
[ -f "$font" ] || { echo "No system font $font (Debian's fonts-dejavu-core)" >&2; exit 1; }

# emscripten's JavaScript half needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs
data="$(cd "$data" && pwd)"
mkdir -p "$floor"

# The program's arguments, set before it starts.
printf 'Module["arguments"] = ["/%s", "/%s", "/%s", "/fonts/system.ttf"];\n' "$picture" "$sound" "$music" \
    > "$floor/arguments.js"

# The libraries by their archives (SDL2_ttf shapes with HarfBuzz): a -l
# naming SDL2_mixer or another of emscripten's ports would ask for that
# port. SDL's own JavaScript needs two of emscripten's library functions
# that only its ports would pull in.
started=$SECONDS
em++ -std=c++20 -O2 -Wall -Wextra -Werror \
    -I"$deps/include" -I"$deps/include/SDL2" \
    -c "$root/bench/web_floor.cpp" -o "$floor/web_floor.o"
em++ -O2 "$floor/web_floor.o" \
    "$deps/lib/libSDL2_ttf.a" "$deps/lib/libharfbuzz.a" "$deps/lib/libfreetype.a" \
    "$deps/lib/libSDL2_mixer.a" "$deps/lib/libvorbisfile.a" "$deps/lib/libvorbis.a" "$deps/lib/libogg.a" \
    "$deps/lib/libSDL2.a" \
    -sALLOW_MEMORY_GROWTH=1 \
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='["$autoResumeAudioContext","$dynCall"]' \
    -sMINIFY_HTML=0 --shell-file "$root/tools/web/shell.html" \
    --pre-js "$floor/arguments.js" \
    --preload-file "$data@/" --preload-file "$font@/fonts/system.ttf" \
    -o "$floor/index.html"
rm -f "$floor/web_floor.o"
echo "== The floor page is in $floor ($((SECONDS - started)) s):"
(cd "$floor" && ls -l index.html index.js index.wasm index.data | awk '{ printf "   %-12s %10d bytes\n", $9, $5 }')
