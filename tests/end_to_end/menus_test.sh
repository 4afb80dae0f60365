#!/usr/bin/env bash
# Every entry of the main menu opened with real mouse clicks in the real
# window, both options switched off and on again, a game steered with the
# arrow keys, every screen left with Escape, and the program ended with a
# second Escape on the menu.
source "$(dirname "$0")/lib.sh"

start_game
WINDOW="$(xdotool search --name '^Corvanel$' | head -n 1)"
SHOTS="${2:-$WORK}"

# A player's presses: held a moment, and a pause before the next one.
key()
{
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.4
}

click()
{
    xdotool mousemove --window "$WINDOW" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.5
}

# Two screenshots show different screens.
differs()
{
    local d
    d="$(picture_difference "$1" "$2")"
    awk -v d="$d" 'BEGIN { exit !(d > 0.02) }'
}

key space
screenshot "$SHOTS/menu.png"

# High scores, options, help, credits, more games: each opens on its click
# and leaves with Escape, back to the same menu.
for entry in "high-scores 160" "options 230" "help 300" "credits 370" "more-games 440"; do
    set -- $entry
    click 400 "$2"
    screenshot "$SHOTS/$1.png"
    differs "$SHOTS/$1.png" "$SHOTS/menu.png" || fail "the $1 entry did not open its screen"
    if [ "$1" = options ]; then
        click 400 230   # music off
        click 400 300   # sound off
        screenshot "$SHOTS/options-off.png"
        differs "$SHOTS/options-off.png" "$SHOTS/options.png" || fail "the switches did not turn off"
        click 400 300   # sound on
        click 400 230   # music on
        screenshot "$SHOTS/options-on.png"
        differs "$SHOTS/options-off.png" "$SHOTS/options-on.png" || fail "the switches did not turn on again"
    fi
    key Escape
    screenshot "$SHOTS/back-from-$1.png"
    differs "$SHOTS/back-from-$1.png" "$SHOTS/$1.png" || fail "Escape did not leave the $1 screen"
done

# A new game: the play screen, then Escape to the table and to the menu.
click 400 90
screenshot "$SHOTS/play.png"
differs "$SHOTS/play.png" "$SHOTS/menu.png" || fail "the new game did not start"
# The arrow keys steer: the snake sets off up the field and then turns left.
key Up
sleep 1
key Left
sleep 0.5
screenshot "$SHOTS/play-moving.png"
# Where the snake waited, at (260, 300) to (360, 320), it is gone now.
convert "$SHOTS/play.png" -crop 100x20+260+300 +repage "$WORK/start-before.png"
convert "$SHOTS/play-moving.png" -crop 100x20+260+300 +repage "$WORK/start-after.png"
differs "$WORK/start-before.png" "$WORK/start-after.png" || fail "the snake did not move"
key Escape
key Escape

# The first Escape after a return is held back by the latch only while the
# key is down; a fresh press ends the program.
key Escape
expect_exit_status 0
echo "PASS: every menu entry, both options, Escape everywhere, and the way out"
