#!/usr/bin/env bash
# Runs every end-to-end test, each in its own virtual X display of 800 x 600.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
passed=0
failed=0
for test in "$here"/*_test.sh; do
    echo "-- $(basename "$test")"
    if xvfb-run -a -s "-screen 0 800x600x24" bash "$test" "$build"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
