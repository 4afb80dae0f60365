#!/usr/bin/env bash
# Installs what is missing, builds Corvanel and runs the whole test suite:
# the unit and replay tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the real game in a virtual X display, the
# Debian package installed and played, and beside them all at a lower
# priority the Windows build with its tests, its zip and its installer under
# Wine (tools/build-windows.sh --test, its output in build-windows/test.log)
# and the browser's build with its tests in headless chromium (its output in
# build-web/test.log).
# Every build treats a compiler warning as an error.
#
#   tools/test.sh            everything, as CI runs it
#   tools/test.sh --quick    the build and the plain CTest suite only (unit,
#                            replay and robustness tests, the layer check): the
#                            quick round while working
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
"") ;;
--quick) quick=true ;;
*)
    echo "usage: tools/test.sh [--quick]" >&2
    exit 2
    ;;
esac
tools/setup-debian.sh
jobs="$(nproc)"

# The Windows build runs beside the rest, at a lower priority: its
# libraries from the start, the game and its tests under Wine once the
# machine's own build, which it takes its data generator and Linux game
# from, is ready. It is its own process group, ended with this script if
# that fails first; the libraries it builds stay in build-windows/ for the
# next run. Its virtual displays take numbers well above those of the
# other stages.
windows_ready=build-windows/.linux-build-ready
if ! $quick; then
    echo "== The Windows build and its tests under Wine, beside the rest (build-windows/test.log)"
    # Its tools are installed first, so that apt is not busy when the
    # Debian package is installed.
    tools/windows/build-deps.sh --tools
    mkdir -p build-windows
    rm -f "$windows_ready"
    windows_started=$SECONDS
    CORVANEL_FIRST_DISPLAY=200 setsid --wait nice -n 10 bash -c '
        set -e
        tools/windows/build-deps.sh build-windows
        until [ -e "$1" ]; do sleep 2; done
        exec tools/build-windows.sh --test' windows-build "$windows_ready" > build-windows/test.log 2>&1 &
    windows_pid=$!
    trap 'kill -- -"$windows_pid" 2>/dev/null || true' EXIT

    # The browser's build the same way: its libraries from the start, the
    # page once the Linux build (its data generator, the headless driver
    # the tests compare the page with) is ready, then the floor page and
    # the tests in headless chromium (tests/web/).
    echo "== The browser's build and its tests in headless chromium, beside the rest (build-web/test.log)"
    tools/web/build-deps.sh --tools
    mkdir -p build-web
    web_ready=build-web/.linux-build-ready
    rm -f "$web_ready"
    web_started=$SECONDS
    setsid --wait nice -n 10 bash -c '
        set -e
        tools/web/build-deps.sh build-web
        until [ -e "$1" ]; do sleep 2; done
        tools/build-web.sh
        tools/web/build-floor.sh
        exec /usr/bin/python3 -m unittest discover -v -s tests/web -p "*_test.py"' web-build "$web_ready" \
        > build-web/test.log 2>&1 &
    web_pid=$!
    trap 'kill -- -"$windows_pid" 2>/dev/null || true; kill -- -"$web_pid" 2>/dev/null || true' EXIT
fi

echo "== Layers: every include keeps to its layer, and the platform layer stays thinner than the game"
tools/check-layers.sh
tools/count-lines.sh

echo "== Build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_TESTS=ON -DCORVANEL_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
if $quick; then
    echo "== Quick round passed (the whole suite: tools/test.sh)"
    exit 0
fi

touch "$windows_ready" "$web_ready"

echo "== Build and tests with sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANEL_SANITIZE=ON -DCORVANEL_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

echo "== Soak runs of random play: memory flat, and no sanitizer report (the full run: tools/soak.sh)"
build/corvanel-soak build/run 40000 1
ASAN_OPTIONS=quarantine_size_mb=4 build-sanitize/corvanel-soak build-sanitize/run 20000 2 16384

echo "== Fuzzing the files read from disk: a minute for each of the score table, the picture reader, the text loader, the soundfont subset and the level maps; 20 seconds for each of the small readers of a track's header, a rendition's comments and user-dirs.dirs"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANEL_FUZZ=ON -DCORVANEL_TESTS=OFF \
    -DCORVANEL_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target score-table-fuzzer bmp-reader-fuzzer text-file-fuzzer \
    soundfont-subset-fuzzer map-file-fuzzer midi-track-fuzzer vorbis-comments-fuzzer user-dirs-fuzzer
for entry in score_table:60 bmp_reader:60 text_file:60 soundfont_subset:60 map_file:60 \
    midi_track:20 vorbis_comments:20 user_dirs:20; do
    target="${entry%%:*}"
    echo "-- $target"
    rm -rf "build-fuzz/corpus/$target" && mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
    cp "fuzz/corpus/$target"/* "build-fuzz/corpus/$target/"
    # A crash input found here belongs in fuzz/regressions/$target/.
    "build-fuzz/${target//_/-}-fuzzer" -max_total_time="${entry#*:}" -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/crashes/" \
        "$PWD/build-fuzz/corpus/$target" "$PWD/fuzz/regressions/$target"
done

echo "== The real game in a virtual display"
tests/end_to_end/run_all.sh build

echo "== The Debian package: built, checked, installed, played and removed"
tools/package-test.sh build-package

echo "== The Windows build and its tests under Wine"
if ! wait "$windows_pid"; then
    tail -n 60 build-windows/test.log >&2
    echo "The Windows build or its tests failed (whole output in build-windows/test.log)" >&2
    exit 1
fi
grep '^== ' build-windows/test.log | grep -E 'so far|ready in' || true
echo "== The Windows part took $((SECONDS - windows_started)) s from its start"

echo "== The browser's build and its tests in headless chromium"
if ! wait "$web_pid"; then
    tail -n 60 build-web/test.log >&2
    echo "The browser's build or its tests failed (whole output in build-web/test.log)" >&2
    exit 1
fi
trap - EXIT
echo "== The browser's part took $((SECONDS - web_started)) s from its start"
