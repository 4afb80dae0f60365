#!/usr/bin/env bash
# Builds the benchmarks and runs them all, then prints one table: every
# figure beside its target and a verdict. Timings are medians, and the frame
# costs are ratios to a baseline measured in the same run, so that the
# verdicts hold on a busy machine too.
#
#   tools/bench.sh [BUILD_FOLDER]     (default: build-bench)
#
# The probes of the real game run in a virtual X display of their own: the
# first free display number, or CORVANEL_BENCH_DISPLAY's when it is set.
# They also run the game in a copy of its folder without the renditions of
# its tracks, so that the table shows what the renditions change.
#
# Needs Google Benchmark, Xvfb and xdotool (tools/setup-debian.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
jobs="${BENCH_JOBS:-2}"
if [ -n "${CORVANEL_BENCH_DISPLAY:-}" ]; then
    display=(-n "$CORVANEL_BENCH_DISPLAY")
else
    display=(-a)
fi

echo "Building the benchmarks in $build ..." >&2
cmake -S . -B "$build" -DCORVANEL_BENCH=ON -DCORVANEL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target corvanel corvanel-frame-bench corvanel-playthrough-bench corvanel-startup-probe \
    corvanel-cpu-floor corvanel-cpu-probe >/dev/null

rows="$build/bench-rows.tsv"
log="$build/bench.log"
: >"$rows"
: >"$log"
status=0
echo "Frame cost of every screen (about a minute) ..." >&2
"$build/bench/corvanel-frame-bench" >>"$rows" 2>>"$log" || status=1
echo "A whole play-through with sound ..." >&2
"$build/bench/corvanel-playthrough-bench" >>"$rows" 2>>"$log" || status=1
# The game's folder without the renditions: every track is synthesised live.
live="$build/bench-run-live"
rm -rf "$live"
cp -r "$build/run" "$live"
rm -f "$live"/music/*.ogg
echo "Start-up against a floor program, and memory, in a virtual display (about two minutes) ..." >&2
xvfb-run "${display[@]}" -s "-screen 0 800x600x24" \
    "$build/bench/corvanel-startup-probe" "$PWD/$build/corvanel" "$PWD/$build/bench/corvanel-cpu-floor" \
    "$PWD/$build/bench-run" "$PWD/$live" >>"$rows" 2>>"$log" || status=1
echo "Processor time against a floor program, and frame spacing (about three minutes) ..." >&2
xvfb-run "${display[@]}" -s "-screen 0 800x600x24" \
    "$build/bench/corvanel-cpu-probe" "$PWD/$build/corvanel" "$PWD/$build/bench/corvanel-cpu-floor" \
    "$PWD/$build/bench-run" "$PWD/$live" >>"$rows" 2>>"$log" || status=1

# The browser's page in headless chromium beside the floor page, built
# first (tools/build-web.sh, tools/web/build-floor.sh): its transfer, its
# load to the first frame, and its frames over a minute against the
# desktop's spacing above.
echo "The browser's page beside its floor page, in headless chromium (about three minutes) ..." >&2
if tools/build-web.sh >>"$log" 2>&1 && tools/web/build-floor.sh >>"$log" 2>&1; then
    tools/web/bench-page.py build-web "$rows" >"$build/bench-web-rows.tsv" 2>>"$log" || status=1
    cat "$build/bench-web-rows.tsv" >>"$rows"
else
    printf 'ROW\tPage: built\tno (see %s)\tbuilt\tFAIL\n' "$log" >>"$rows"
fi

grep -q . "$rows" || { echo "no figures were measured; see $log" >&2; exit 1; }
awk -F'\t' -v logfile="$log" '
    $1 == "ROW" {
        n++; figure[n] = $2; measured[n] = $3; target[n] = $4; verdict[n] = $5
        if (length($2) > wf) wf = length($2)
        if (length($3) > wm) wm = length($3)
        if ($5 != "-") { targets++; if ($5 == "PASS") met++ }
    }
    END {
        fmt = "%-" wf "s  %-" wm "s  %-18s  %s\n"
        rule = sprintf("%" (wf + wm + 31) "s", ""); gsub(/ /, "-", rule)
        printf fmt, "Figure", "Measured", "Target", "Verdict"
        print rule
        for (i = 1; i <= n; i++) printf fmt, figure[i], measured[i], target[i], verdict[i]
        print rule
        printf "%d of %d targets met (the programs'"'"' own output: %s)\n", met, targets, logfile
    }' "$rows"
if grep -q $'\tFAIL$' "$rows"; then status=1; fi
exit "$status"
