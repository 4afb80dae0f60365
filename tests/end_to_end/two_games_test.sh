#!/usr/bin/env bash
# Two games started in the same folder, each naming a record: the second
# save keeps the first game's record, and the second game's table shows it.
# Game A runs in the test's display, game B in an X server of the test's own;
# both end the same way a player ends them.
source "$(dirname "$0")/lib.sh"

export LC_ALL=C

TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
# Both games end with 0 points: A's record goes in front of HAL, B's behind
# A's (an equal score stays in front), and two entries drop out.
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "AMY|0" "BEN|0" "HAL|-10")

cp -r "$BUILD/run" "$WORK/run"
scramble_table "${TABLE[@]}" >"$WORK/run/data/scores.sco"
scramble_table "${EXPECTED[@]}" >"$WORK/expected.sco"

exec {numbers}<> <(:)
Xvfb -displayfd "$numbers" -screen 0 800x600x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
SERVER_B=$!
read -r -t "$STEP_TIMEOUT" number <&"$numbers" || fail "the X server of the test did not start"
exec {numbers}>&-
wait_for_display ":$number" || fail "the X server of the test takes no connections on :$number${X_COMPLAINT:+ ($X_COMPLAINT)}"
DISPLAY_A="$DISPLAY"
DISPLAY_B=":$number"

stop_second()
{
    [ -n "${PID_B:-}" ] && kill "$PID_B" 2>/dev/null
    kill "$SERVER_B" 2>/dev/null
    cleanup
}
trap stop_second EXIT

# The game of one display: its window, its process and its log.
use_game()
{
    DISPLAY="$1"
    GAME_PID="$2"
    ln -sf "$WORK/game-$3.log" "$WORK/game.log"
}

start_one()
{
    (cd "$WORK/run" && exec env DISPLAY="$1" SDL_AUDIODRIVER=dummy CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" \
        >"$WORK/game-$2.log" 2>&1) &
}

# From the intro to the name entry of a game that ends with 0 points; the
# screenshot of the entry is left in $WORK/entry-$1.png.
to_name_entry()
{
    wait_for_window
    wait_for_intro "$WORK/intro-$1.png"
    key space
    wait_for_screen "$WORK/menu-$1.png" "game $1: Space did not leave the intro" settled_away_from "$WORK/intro-$1.png"
    click 400 90
    wait_for_screen "$WORK/play-$1.png" "game $1: the new game did not start" settled_away_from "$WORK/menu-$1.png"
    key Escape
    wait_for_screen "$WORK/entry-$1.png" "game $1: Escape did not end the game" settled_away_from "$WORK/play-$1.png"
}

start_one "$DISPLAY_A" a
PID_A=$!
start_one "$DISPLAY_B" b
PID_B=$!

# Both games are on the high-score table before either names its record:
# each read the table at start-up, without the other's record.
use_game "$DISPLAY_A" "$PID_A" a
to_name_entry a
use_game "$DISPLAY_B" "$PID_B" b
to_name_entry b

use_game "$DISPLAY_A" "$PID_A" a
previous="$WORK/entry-a.png"
type_name a m y
key Return
wait_for_screen "$WORK/saved-a.png" "game A: Enter did not confirm the name" settled_away_from "$previous"

use_game "$DISPLAY_B" "$PID_B" b
previous="$WORK/entry-b.png"
type_name b e n
typed_b="$previous"
key Return
# Row 9 of the table (text row 17 of 21-pixel cells) showed HAL; once B's
# save has merged A's record in, it shows B's record there.
wait_for_screen "$WORK/saved-b.png" "game B: its table does not show game A's record" \
    region_changed_from "$typed_b" 560x21+0+358

for game in a b; do
    if [ "$game" = a ]; then use_game "$DISPLAY_A" "$PID_A" a; else use_game "$DISPLAY_B" "$PID_B" b; fi
    key Escape
    wait_for_screen "$WORK/menu-again-$game.png" "game $game: Escape did not leave the table" \
        settled_away_from "$WORK/saved-$game.png"
    key Escape
    expect_exit_status 0
done
PID_B=""

cmp "$WORK/run/data/scores.sco" "$WORK/expected.sco" || {
    od -c "$WORK/run/data/scores.sco" >&2
    fail "the table on disk lost a record"
}
cat "$WORK"/game-*.log >&2
echo "PASS: two games in one folder keep each other's records"
