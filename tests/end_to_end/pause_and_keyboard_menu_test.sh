#!/usr/bin/env bash
# The whole game from the keyboard in the real window: the main menu and the
# options worked with the arrow keys, Enter and Space, a game paused with P
# and with the Pause key (nothing moves until the key comes again), paused
# by another window taking the focus, and Escape out of a paused game.
source "$(dirname "$0")/lib.sh"

start_game
SHOTS="${2:-$WORK}"

key space
wait_for_screen "$SHOTS/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
# The Space that left the intro opened nothing: the menu stays.
sleep 0.5
screenshot "$SHOTS/menu-still.png"
cmp -s "$SHOTS/menu.png" "$SHOTS/menu-still.png" || fail "the Space that left the intro did something on the menu"

# Down twice: the options entry is lit; Enter opens it.
key Down
wait_for_screen "$SHOTS/menu-down.png" "Down did not move the highlight" settled_away_from "$SHOTS/menu.png"
key Down
wait_for_screen "$SHOTS/menu-options-lit.png" "Down did not move the highlight again" \
    settled_away_from "$SHOTS/menu-down.png"
key Return
wait_for_screen "$SHOTS/options.png" "Enter did not open the options" settled_away_from "$SHOTS/menu-options-lit.png"

# Down to the sound row and Space switches it off; Enter switches it on.
key Down
key space
wait_for_screen "$SHOTS/options-sound-off.png" "Space did not switch the sound off" \
    settled_away_from "$SHOTS/options.png"
key Return
wait_for_screen "$SHOTS/options-sound-on.png" "Enter did not switch the sound on again" \
    settled_away_from "$SHOTS/options-sound-off.png"
differs "$SHOTS/options-sound-off.png" "$SHOTS/options-sound-on.png" || fail "the sound switch did not turn on again"

key Escape
wait_for_screen "$SHOTS/menu-back.png" "Escape did not leave the options" settled_away_from "$SHOTS/options-sound-on.png"

# The pointer the keys moved onto the sound row lights the help entry back
# on the menu: Up three times to the new game, opened with Space.
key Up
key Up
key Up
sleep 0.3
key space
wait_for_screen "$SHOTS/play.png" "the new game did not start" settled_away_from "$SHOTS/menu-back.png"
differs "$SHOTS/play.png" "$SHOTS/menu-back.png" || fail "the new game did not start"

# The snake sets off; P holds it where it is, and the screen stays still.
key Left
wait_for_screen "$SHOTS/play-moving.png" "the snake did not move" region_changed_from "$SHOTS/play.png" 100x20+260+300
for pause_key in p Pause; do
    key "$pause_key"
    wait_for_screen "$SHOTS/paused-$pause_key.png" "$pause_key did not pause the game" \
        settled_away_from "$SHOTS/play-moving.png"
    sleep 1
    screenshot "$SHOTS/paused-later-$pause_key.png"
    cmp -s "$SHOTS/paused-$pause_key.png" "$SHOTS/paused-later-$pause_key.png" \
        || fail "the game moved on while paused with $pause_key"
    key "$pause_key"
    wait_for_screen "$SHOTS/going-on-$pause_key.png" "$pause_key did not let the game go on" \
        changed_from "$SHOTS/paused-later-$pause_key.png"
    screenshot "$SHOTS/play-moving.png"
done

# Another window takes the focus in the middle of play: the game pauses,
# and when the focus is back it still waits for the pause key. Up first sets
# the snake going again (a new one waits if the last hit the wall).
key Up
sleep 0.3
xmessage -title elsewhere -geometry +0+0 "elsewhere" 2>/dev/null &
OTHER_PID=$!
wait_for_window_named elsewhere || fail "the other window did not appear${X_COMPLAINT:+ ($X_COMPLAINT)}"
OTHER="$FOUND_WINDOW"
focus_window "$OTHER"
sleep 0.5
kill "$OTHER_PID"
wait "$OTHER_PID" 2>/dev/null || true
focus_window "$WINDOW"
wait_for_screen "$SHOTS/paused-by-focus.png" "the game did not pause when the focus went" \
    settled_away_from "$SHOTS/play-moving.png"
convert "$SHOTS/paused-p.png" -crop 120x30+240+375 +repage "$WORK/paused-word.png"
convert "$SHOTS/paused-by-focus.png" -crop 120x30+240+375 +repage "$WORK/paused-word-focus.png"
differs "$WORK/paused-word.png" "$WORK/paused-word-focus.png" && fail "PAUSED is not shown after the focus went"
sleep 1
screenshot "$SHOTS/paused-by-focus-later.png"
cmp -s "$SHOTS/paused-by-focus.png" "$SHOTS/paused-by-focus-later.png" \
    || fail "the game moved on when the focus came back, before the pause key"
key p
wait_for_screen "$SHOTS/going-on-after-focus.png" "P did not let the game go on after the focus came back" \
    changed_from "$SHOTS/paused-by-focus-later.png"
screenshot "$SHOTS/play-moving.png"

# Escape while paused leaves for the table, then the menu, then the program.
key p
wait_for_screen "$SHOTS/paused-again.png" "P did not pause the game again" settled_away_from "$SHOTS/play-moving.png"
key Escape
wait_for_screen "$SHOTS/table.png" "Escape did not leave the paused game" settled_away_from "$SHOTS/paused-again.png"
key Escape
wait_for_screen "$SHOTS/menu-again.png" "Escape did not leave the table" settled_away_from "$SHOTS/table.png"
key Escape
expect_exit_status 0
echo "PASS: the menu and the options from the keyboard, P and Pause, the focus, Escape out of a pause"
