#!/usr/bin/env bash
# The player's choices outlive the game: the music switched off on the
# options screen and a window chosen with Alt+Enter are in the settings file
# when the game ends, and the next start shows them. F12 on the way keeps a
# picture of the screen in the pictures folder, the frame as it was shown,
# and leaves the screen as it was once its notice is gone.
source "$(dirname "$0")/lib.sh"

SETTINGS="$XDG_CONFIG_HOME/corvanel/settings.ini"
PICTURES="$HOME/Pictures/Corvanel"

# The value of one setting in the file, e.g. setting music.
setting()
{
    sed -nE "s/^$1 = (on|off)\$/\\1/p" "$SETTINGS"
}

start_game
[ ! -e "$SETTINGS" ] || fail "a first start wrote the settings file"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
click 400 230                                    # the options
wait_for_screen "$WORK/options.png" "the options did not open" settled_away_from "$WORK/menu.png"
click 400 230                                    # music off
wait_for_screen "$WORK/options-off.png" "the music switch did not turn off" settled_away_from "$WORK/options.png"
differs "$WORK/options.png" "$WORK/options-off.png" 0.01 || fail "the switch does not show whether it is on"

key F12
deadline=$((SECONDS + STEP_TIMEOUT))
until [ -n "$(ls "$PICTURES" 2>/dev/null)" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
picture="$(ls "$PICTURES"/corvanel-*.png 2>/dev/null | head -n 1)"
[ -n "$picture" ] || fail "F12 saved no picture in $PICTURES"
[[ "$(basename "$picture")" =~ ^corvanel-[0-9]{4}(-[0-9]{2}){5}-[0-9]{3}\.png$ ]] || fail "the picture is named $(basename "$picture")"
[ "$(identify -format '%wx%h' "$picture")" = 800x600 ] || fail "the picture is not 800 x 600"
difference="$(picture_difference "$picture" "$WORK/options-off.png")"
echo "picture against the screen: $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.01) }' || fail "the picture is not the screen"
# F12's notice shows for about a second (see screenshot_notice_test.cpp);
# then the screen is exactly as it was.
same_as() { cmp -s "$1" "$2"; }
wait_for_screen "$WORK/after-f12.png" "F12 changed the screen for good" same_as "$WORK/options-off.png"

key Escape                                       # back to the menu
wait_for_screen "$WORK/menu-again.png" "Escape did not leave the options" settled_away_from "$WORK/options-off.png"
deadline=$((SECONDS + STEP_TIMEOUT))
until [ "$(setting music 2>/dev/null)" = off ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
[ "$(setting music)" = off ] || fail "the music switch was not kept"
[ "$(setting sound)" = on ] || fail "the sound switch was not kept on"
[ "$(setting fullscreen)" = on ] || fail "full screen was not kept"

xdotool key alt+Return                           # a window from now on
deadline=$((SECONDS + STEP_TIMEOUT))
until [ "$(setting fullscreen)" = off ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
[ "$(setting fullscreen)" = off ] || fail "the choice of a window was not kept"
key Escape                                       # end the program
expect_exit_status 0

# The next start: the window, and the options show the music off.
launch_game
wait_for_intro "$WORK/intro-2.png"
key space
wait_for_screen "$WORK/menu-2.png" "Space did not leave the intro" settled_away_from "$WORK/intro-2.png"
click 400 230
wait_for_screen "$WORK/options-2.png" "the options did not open" settled_away_from "$WORK/menu-2.png"
! differs "$WORK/options-2.png" "$WORK/options-off.png" 0.01 || fail "the music switch was not off at the next start"
key Escape
wait_for_screen "$WORK/menu-3.png" "Escape did not leave the options" settled_away_from "$WORK/options-2.png"
key Escape
expect_exit_status 0
[ "$(setting music)" = off ] && [ "$(setting fullscreen)" = off ] || fail "the settings changed without the player"

# --fullscreen holds for one run and is not written.
(cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" --fullscreen >"$WORK/game.log" 2>&1) &
GAME_PID=$!
wait_for_window
wait_for_intro "$WORK/intro-3.png"
key Escape
wait_for_screen "$WORK/menu-4.png" "Escape did not leave the intro" settled_away_from "$WORK/intro-3.png"
key Escape
expect_exit_status 0
[ "$(setting fullscreen)" = off ] || fail "--fullscreen was written into the settings"
echo "PASS: settings kept across starts, F12 saved the screen"
