#!/usr/bin/env bash
# Runs every end-to-end test, each in its own virtual X display of 800 x 600.
# Each test's display starts from a number of its own: xvfb-run does not wait
# for its server to end, and a server still ending removes the socket of a
# new one that took its number, which then cannot be reached. And it never
# resets (-noreset): an X server resets when its last client leaves, and a
# client connecting meanwhile (the game starting as a search of its window
# ends) is turned away as if there were no display.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
passed=0
failed=0
display=99
for test in "$here"/*_test.sh; do
    echo "-- $(basename "$test")"
    display=$((display + 1))
    if xvfb-run -a -n "$display" -s "-screen 0 800x600x24 -noreset" bash "$test" "$build"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
