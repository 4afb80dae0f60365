#!/usr/bin/env bash
# The layer check fails on what it is there to catch. Each case plants
# include lines in a fresh copy of the game's folders and expects the check
# to fail and to name every planted line; the copy as it stands passes, so
# that each failure is the plants' own.
#
#   tests/layers/planted_includes_test.sh [SOURCE_FOLDER]     (default: this tree)
set -euo pipefail
source_folder="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
check="$source_folder/tools/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

layers="base music files formats platform music_engine maps core screens game scores app"

fresh_copy()
{
    rm -rf "$tree"
    mkdir "$tree"
    for layer in $layers; do
        cp -r "$source_folder/$layer" "$tree/"
    done
}

failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run_case NAME FILE:LINE...: appends each LINE to FILE of the copy (paths
# inside the tree), runs the check on the copy, and puts the files back as
# they were for the next case.
run_case()
{
    local name="$1" plant file line number output
    shift
    local named=() planted=()
    for plant in "$@"; do
        file="${plant%%:*}"
        line="${plant#*:}"
        if [ ! -f "$tree/$file" ]; then
            fail "$name: $file is not in the tree to plant in"
            return
        fi
        [ -e "$tree/$file.unplanted" ] || cp "$tree/$file" "$tree/$file.unplanted"
        planted+=("$tree/$file")
        printf '%s\n' "$line" >>"$tree/$file"
        number="$(wc -l <"$tree/$file")"
        named+=("$file:$number: includes ")
    done
    output="$("$check" "$tree" 2>&1)" && passed=true || passed=false
    for file in "${planted[@]}"; do
        [ -e "$file.unplanted" ] && mv "$file.unplanted" "$file"
    done
    if $passed; then
        fail "$name: the check passed"
        return
    fi
    for expected in "${named[@]}"; do
        grep -qF -- "$expected" <<<"$output" || fail "$name: the check does not name ${expected%: includes }"$'\n'"$output"
    done
    echo "ok: $name"
}

fresh_copy
if ! output="$("$check" "$tree" 2>&1)"; then
    echo "FAIL: the copy as it stands does not pass the check"$'\n'"$output"
    exit 1
fi

# The circle the hand-overs once made: the menu starting a game, the
# message's end opening the table, the table going back to the menu.
run_case "an include circle between screens/, game/ and scores/" \
    'screens/main_menu.cpp:#include "game/transition.h"' \
    'game/transition.cpp:#include "scores/high_score_screen.h"' \
    'scores/high_score_screen.h:#include "screens/main_menu.h"'

# Each of the three folders side by side including another, one at a time.
run_case "screens/ includes game/" 'screens/options_screen.cpp:#include "game/campaign.h"'
run_case "screens/ includes scores/" 'screens/main_menu.h:#include "scores/score_file.h"'
run_case "game/ includes screens/" 'game/play_screen.cpp:#include "screens/main_menu.h"'
run_case "game/ includes scores/" 'game/transition.h:#include "scores/high_score_screen.h"'
run_case "scores/ includes screens/" 'scores/high_score_screen.cpp:#include "screens/credits_screen.h"'
run_case "scores/ includes game/" 'scores/high_score_screen.cpp:#include "game/playfield.h"'

# The system's own headers: POSIX ones only in platform/ files of the
# POSIX side.
run_case "a POSIX header in a core/ source" 'core/screen_flags.cpp:#include <unistd.h>'
run_case "a POSIX header of sys/ in a core/ header" 'core/input_state.h:#include <sys/stat.h>'

# The folders below the game: the files on disk and the file formats stand
# on base/ alone; the level maps on the files, never on SDL's part of
# platform/; the music engine above the platform layer, which never reaches
# up to it; the music's formats below them all.
run_case "files/ includes platform/" 'files/safe_file.cpp:#include "platform/display.h"'
run_case "formats/ includes files/" 'formats/bmp_reader.cpp:#include "files/file_reading.h"'
run_case "maps/ includes the platform layer" 'maps/map_file.cpp:#include "platform/back_buffer.h"'
run_case "maps/ includes the music engine" 'maps/level_map.h:#include "music_engine/music_player.h"'
run_case "platform/ includes the music engine" 'platform/sound.cpp:#include "music_engine/music_player.h"'
run_case "the music engine includes core/" 'music_engine/music_player.cpp:#include "core/switches.h"'
run_case "music/ includes the music engine" 'music/track_presets.cpp:#include "music_engine/track_rendition.h"'

# The libraries' own headers: SDL, FluidSynth, xxHash and Xlib in platform/
# and the music engine only.
run_case "SDL in formats/" 'formats/user_dirs.cpp:#include <SDL.h>'
run_case "FluidSynth in core/" 'core/devices.cpp:#include <fluidsynth.h>'
run_case "Xlib in app/" 'app/screen_saver.cpp:#include <X11/Xlib.h>'
run_case "a POSIX header in a files/ source of both systems" 'files/safe_file.cpp:#include <unistd.h>'
run_case "emscripten's header in app/" 'app/form.cpp:#include <emscripten.h>'
run_case "emscripten's header in a platform/ file of every system" 'platform/display.cpp:#include <emscripten/html5.h>'

if [ "$failures" -gt 0 ]; then
    echo "planted includes: $failures failure(s)"
    exit 1
fi
echo "planted includes: the check fails on every one"
