#!/usr/bin/env bash
# Cross-builds Corvanel for 64-bit Windows on Debian and packs it for
# players: build-windows/Corvanel-VERSION-win64.zip and the installer
# build-windows/Corvanel-VERSION-win64.exe. Installs what is missing (the
# MinGW-w64 toolchain, Wine, NSIS), builds the libraries from Debian's
# sources into build-windows/deps (tools/windows/build-deps.sh), the build's
# own tools for this machine in build/ (the data generator runs here), and
# the game, its tests and the headless driver for Windows in
# build-windows/game.
#
#   tools/build-windows.sh [--test]
#
# With --test it then runs, under Wine: the libraries' check in a virtual
# display, every unit, screen, replay and robustness test through CTest, the
# zip's contents test, the game from the zip in a virtual display, the same
# in folders named outside ASCII, and the installer installed, played and
# uninstalled.
#
# The virtual displays take the first free number from
# CORVANEL_FIRST_DISPLAY up (99 unless it says otherwise), so that a run
# beside other virtual displays keeps out of their way; each stage starts
# one number higher than the last (see display_for).
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=0
case "${1:-}" in
    --test) run_tests=1 ;;
    "") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

out="$PWD/build-windows"
deps="$out/deps"
game="$out/game"
host="$PWD/build"
toolchain="$PWD/tools/windows/mingw-w64-x86_64.cmake"
jobs="$(nproc)"
started=$SECONDS
first_display="${CORVANEL_FIRST_DISPLAY:-99}"

# Prints the time since the start and the processor time of everything run
# (times, run in this shell: a pipe would ask a subshell, whose children are
# not the script's).
report_time() {
    local cpu
    mkdir -p "$out"
    times > "$out/times"
    cpu="$(awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; i++) { split($i, part, "m"); sub(/s$/, "", part[2]); total += part[1] * 60 + part[2] }
        printf "%d", total }' "$out/times")"
    echo "== $1: $((SECONDS - started)) s so far, $cpu s of processor time"
}

tools/setup-debian.sh
tools/windows/build-deps.sh "$out"
report_time "Libraries ready"

echo "== The build's own tools, for this machine"
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_TESTS=ON -DCORVANEL_WERROR=ON >/dev/null
cmake --build "$host" -j"$jobs" --target embed-file make-game-data render-tracks show-scores x11-close-window corvanel game-data

# Wine keeps its Windows folders inside the build folder (the toolchain
# file runs the test programs with the same prefix, which lists their tests
# as they are built). The machine has no sound card, so the mixer writes to
# SDL's dummy device.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
fi
# Wine's desktop process stays for a while after it has set the folders up,
# without a display; programs started meanwhile would find no screen.
/usr/lib/wine/wineserver64 -w

echo "== Corvanel for Windows"
cmake -S . -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCORVANEL_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_TESTS=ON -DCORVANEL_WERROR=ON \
    -DCORVANEL_HOST_TOOLS="$host" >/dev/null
cmake --build "$game" -j"$jobs"
(cd "$game" && cpack -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
zip="$(ls "$out"/Corvanel-*-win64.zip)"
echo "== Packages: $zip and ${zip%.zip}.exe"
report_time "Game and packages built"

[ "$run_tests" -eq 1 ] || exit 0

echo "== The libraries, checked under Wine"
check="$out/library-check"
cmake -S tools/windows/library_check -B "$check" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCORVANEL_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$check" -j "$jobs"
tools/windows/copy-runtime-dlls.sh "$deps" "$check" "$check/library-check.exe"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$check/"
# A virtual display for each stage, numbered apart from the last stage's:
# xvfb-run does not wait for its server to end, and a server still ending
# removes the socket of a new one that took its number, which then cannot
# be reached. None resets (-noreset): an X server resets when its last
# client leaves, and turns away a client connecting meanwhile (a program
# of Wine's starting as another one ends) as if there were no display.
stage_display="$first_display"
display_for()
{
    stage_display=$((stage_display + 1))
}
# The display is asked for until it answers, as in the tests that follow.
display_answers="$PWD/tests/end_to_end/after_display_answers.sh"
(cd "$check" && SDL_AUDIODRIVER=dummy xvfb-run -a -n "$stage_display" -s "-screen 0 1024x768x24 -noreset" \
    bash "$display_answers" "$wine" library-check.exe DejaVuSans.ttf . 2> library-check.log)

echo "== The tests under Wine"
(cd "$game" && ctest --output-on-failure -j"$jobs")
report_time "Tests under Wine passed"

echo "== The zip's contents"
tests/windows/package_contents_test.sh "$zip" "$WINEPREFIX" "$game/run"

echo "== The game from the zip, under Wine in a virtual display"
display_for
xvfb-run -a -n "$stage_display" -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_game_test.sh "$zip" "$host"

echo "== The game in folders named outside ASCII, under Wine"
display_for
xvfb-run -a -n "$stage_display" -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_folders_test.sh "$zip" "$host"

echo "== The installer under Wine: installed, started from the Start menu, uninstalled"
display_for
xvfb-run -a -n "$stage_display" -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_installer_test.sh "${zip%.zip}.exe" "$host"
report_time "Windows build and tests done"
