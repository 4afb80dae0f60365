#!/usr/bin/env bash
# The campaign from the command line in the real window: --campaign
# --level=15 starts New game at level 15, Water's fifth, with Water's
# background, tiles and name; the same screen the headless driver draws for
# that game. The choice is for this run only: nothing of it is kept.
source "$(dirname "$0")/lib.sh"

SHOTS="${2:-$WORK}"
cp -r "$BUILD/run" "$WORK/run"
(cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" --campaign --level=15 >"$WORK/game.log" 2>&1) &
GAME_PID=$!
wait_for_window
wait_for_intro "$WORK/intro.png"

key space
wait_for_screen "$SHOTS/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
key Return
wait_for_screen "$SHOTS/campaign-level15.png" "New game did not start" settled_away_from "$SHOTS/menu.png"

# The first frame of level 15 as the game draws it without a window.
printf '0 campaign 15\n0 press space\n1 release space\n3 tap enter\n6 shot headless-level15.png\n6 end\n' |
    "$BUILD/corvanel-headless" --run-folder "$WORK/run" --script - --shots "$WORK" >/dev/null 2>&1
[ -s "$WORK/headless-level15.png" ] || fail "the headless driver drew no level 15"
looks_like "$WORK/headless-level15.png" "$SHOTS/campaign-level15.png" ||
    fail "the window does not show level 15 of Water"
# ... which is not the three levels' first screen.
printf '0 press space\n1 release space\n3 tap enter\n6 shot headless-level1.png\n6 end\n' |
    "$BUILD/corvanel-headless" --run-folder "$WORK/run" --script - --shots "$WORK" >/dev/null 2>&1
differs "$WORK/headless-level1.png" "$SHOTS/campaign-level15.png" || fail "the window shows level 1"

key Escape
wait_for_screen "$SHOTS/campaign-scores.png" "Escape did not leave the game" \
    settled_away_from "$SHOTS/campaign-level15.png"
key Escape
sleep 0.3
key Escape
expect_exit_status 0
if [ -e "$XDG_CONFIG_HOME/corvanel/settings.ini" ] && grep -q campaign "$XDG_CONFIG_HOME/corvanel/settings.ini"; then
    fail "--campaign was kept in the settings"
fi
echo "campaign level test: ok"
