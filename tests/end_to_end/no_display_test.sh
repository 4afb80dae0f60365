#!/usr/bin/env bash
# Started without any display, the game says it needs one and exits with 1.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/run" "$WORK/run"
status=0
output="$(cd "$WORK/run" && env -u DISPLAY -u WAYLAND_DISPLAY CORVANEL_NO_MESSAGE_BOX=1 timeout 20 "$BUILD/corvanel" 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status without a display, wanted 1"
[ "$(printf '%s\n' "$output" | grep -c 'needs a graphical display')" -eq 1 ] || fail "no single line saying a display is needed: $output"
echo "PASS: no display"
