#!/usr/bin/env bash
# Every entry of the main menu opened with real mouse clicks in the real
# window, both options switched off and on again, a game steered with the
# arrow keys, every screen left with Escape, and the program ended with a
# second Escape on the menu.
source "$(dirname "$0")/lib.sh"

start_game
SHOTS="${2:-$WORK}"

key space
wait_for_screen "$SHOTS/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"

# High scores, options, help, credits, more games: each opens on its click
# and leaves with Escape, back to the same menu. The credits scroll, so their
# screen is taken as soon as it shows.
for entry in "high-scores 160" "options 230" "help 300" "credits 370" "more-games 440"; do
    set -- $entry
    arrived=settled_away_from
    [ "$1" = credits ] && arrived=changed_from
    click 400 "$2"
    wait_for_screen "$SHOTS/$1.png" "the $1 entry did not open its screen" "$arrived" "$SHOTS/menu.png"
    differs "$SHOTS/$1.png" "$SHOTS/menu.png" || fail "the $1 entry did not open its screen"
    if [ "$1" = options ]; then
        click 400 230   # music off
        wait_for_screen "$SHOTS/options-music-off.png" "the music switch did not turn off" \
            settled_away_from "$SHOTS/options.png"
        click 400 300   # sound off
        wait_for_screen "$SHOTS/options-off.png" "the sound switch did not turn off" \
            settled_away_from "$SHOTS/options-music-off.png"
        differs "$SHOTS/options-off.png" "$SHOTS/options.png" || fail "the switches did not turn off"
        click 400 300   # sound on
        wait_for_screen "$SHOTS/options-sound-on.png" "the sound switch did not turn on again" \
            settled_away_from "$SHOTS/options-off.png"
        click 400 230   # music on
        wait_for_screen "$SHOTS/options-on.png" "the music switch did not turn on again" \
            settled_away_from "$SHOTS/options-sound-on.png"
        differs "$SHOTS/options-off.png" "$SHOTS/options-on.png" || fail "the switches did not turn on again"
    fi
    key Escape
    wait_for_screen "$SHOTS/back-from-$1.png" "Escape did not leave the $1 screen" \
        settled_away_from "$SHOTS/$1.png"
    differs "$SHOTS/back-from-$1.png" "$SHOTS/$1.png" || fail "Escape did not leave the $1 screen"
done

# A new game: the play screen, then Escape to the table and to the menu.
click 400 90
wait_for_screen "$SHOTS/play.png" "the new game did not start" settled_away_from "$SHOTS/menu.png"
differs "$SHOTS/play.png" "$SHOTS/menu.png" || fail "the new game did not start"
# The arrow keys steer: the snake sets off up the field and then turns left.
# Where the snake waited, at (260, 300) to (360, 320), it is gone now.
key Up
wait_for_screen "$SHOTS/play-moving.png" "the snake did not move" region_changed_from "$SHOTS/play.png" 100x20+260+300
key Left
screenshot "$SHOTS/play-turned.png"
region_changed_from "$SHOTS/play.png" 100x20+260+300 "$SHOTS/play-turned.png" || fail "the snake did not move"
key Escape
wait_for_screen "$SHOTS/table.png" "Escape did not leave the game" settled_away_from "$SHOTS/play-turned.png"
key Escape
wait_for_screen "$SHOTS/menu-again.png" "Escape did not leave the table" settled_away_from "$SHOTS/table.png"

# The first Escape after a return is held back by the latch only while the
# key is down; a fresh press ends the program.
key Escape
expect_exit_status 0
echo "PASS: every menu entry, both options, Escape everywhere, and the way out"
