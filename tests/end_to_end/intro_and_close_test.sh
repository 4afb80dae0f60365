#!/usr/bin/env bash
# The intro picture fills the screen, Space leaves it, and the window's close
# button ends the game through its quit path with status 0.
source "$(dirname "$0")/lib.sh"

start_game
difference="$(picture_difference "$WORK/intro.png" "$BUILD/run/images/intro.bmp")"
echo "intro screenshot differs from images/intro.bmp by $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || fail "the screen does not show the intro picture"

key space
wait_for_screen "$WORK/after-space.png" "Space did not leave the intro" looks_unlike "$BUILD/run/images/intro.bmp"

"$BUILD/x11-close-window" Corvanel
expect_exit_status 0
echo "PASS: intro, Space and the close button"
