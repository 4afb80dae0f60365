#!/usr/bin/env bash
# Runs a command once the X display (DISPLAY) takes connections, for a stage
# that runs a program in a virtual display without the tests' own steps:
#
#   xvfb-run ... bash tests/end_to_end/after_display_answers.sh COMMAND [ARGUMENT]...
set -euo pipefail
source "$(dirname "$0")/x_wait.sh"
if ! wait_for_display; then
    echo "FAIL: the X display ${DISPLAY:-} takes no connections (waited up to $DISPLAY_TIMEOUT s${X_COMPLAINT:+; $X_COMPLAINT})" >&2
    exit 1
fi
exec "$@"
