#!/usr/bin/env bash
# Another program holds the lock of the high-score table or of the settings
# file and does not let go. A record named and a setting switched meanwhile
# do not freeze the game; the window's close button and a stop signal still
# end it within a few seconds, with the record and the setting kept beside
# their files and said so, and a record survives even a kill; once the lock
# is free, the next start puts them into the files and leaves nothing beside
# them.
source "$(dirname "$0")/lib.sh"

export LC_ALL=C
SETTINGS="$XDG_CONFIG_HOME/corvanel/settings.ini"
# Records of less than 0 points: a game left at once (0 points) beats them.
TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")

cp -r "$BUILD/run" "$WORK/run"
scramble_table "${TABLE[@]}" >"$WORK/run/data/scores.sco"
mkdir -p "$(dirname "$SETTINGS")"
printf '[options]\nmusic = on\nsound = on\n' >"$SETTINGS"

HOLDERS=()
hold_lock()
{
    flock "$1" sleep 100000 &
    HOLDERS+=($!)
    # flock has the lock once it runs its command.
    local deadline=$((SECONDS + STEP_TIMEOUT))
    until pgrep -P "$!" -x sleep >/dev/null || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
}
free_locks()
{
    local holder
    for holder in "${HOLDERS[@]}"; do
        pkill -P "$holder" 2>/dev/null || true
        kill "$holder" 2>/dev/null || true
    done
    HOLDERS=()
}
trap 'free_locks; cleanup' EXIT

# The game's end, timed: at most the saves' two seconds and the start of
# the quit path.
expect_prompt_exit()
{
    local started=$SECONDS
    expect_exit_status 0
    [ $((SECONDS - started)) -le 8 ] || fail "the game took $((SECONDS - started)) s to end"
}

# From the intro to a game ended at once, its record named $1.
name_record()
{
    key space
    wait_for_screen "$WORK/menu-$1.png" "Space did not leave the intro" settled_away_from "$WORK/intro-$1.png"
    click 400 90
    wait_for_screen "$WORK/play-$1.png" "the new game did not start" settled_away_from "$WORK/menu-$1.png"
    key Escape
    wait_for_screen "$WORK/entry-$1.png" "Escape did not end the game" settled_away_from "$WORK/play-$1.png"
    previous="$WORK/entry-$1.png"
    type_name "${@:2}"
    key Return
    wait_for_screen "$WORK/named-$1.png" "Enter did not confirm the name" settled_away_from "$previous"
}

# 1. The table's lock held: a record named, then the close button.
hold_lock "$WORK/run/data/scores.sco"
launch_game
wait_for_intro "$WORK/intro-1.png"
name_record 1 l o k
# The frame is not held by the save: Escape leaves the table at once.
key Escape
wait_for_screen "$WORK/menu-again-1.png" "the frame froze while the save waited" settled_away_from "$WORK/named-1.png"
"$BUILD/x11-close-window" Corvanel
expect_prompt_exit
grep -q "scores.sco: another copy of the game kept it locked" "$WORK/game.log" || {
    cat "$WORK/game.log" >&2
    fail "the game did not say that the record was kept for later"
}
ls "$WORK/run/data/" | grep -q '^scores\.sco\.unsaved-' || fail "the record was not kept beside the table"

# 2. The settings' lock held too: the music switched off, then SIGTERM.
hold_lock "$SETTINGS"
launch_game
wait_for_intro "$WORK/intro-2.png"
key space
wait_for_screen "$WORK/menu-2.png" "Space did not leave the intro" settled_away_from "$WORK/intro-2.png"
click 400 230
wait_for_screen "$WORK/options-2.png" "the options did not open" settled_away_from "$WORK/menu-2.png"
click 400 230
wait_for_screen "$WORK/music-off-2.png" "the music switch did not turn off" settled_away_from "$WORK/options-2.png"
kill -TERM "$GAME_PID"
expect_prompt_exit
grep -q "settings.ini: another copy of the game kept it locked" "$WORK/game.log" || {
    cat "$WORK/game.log" >&2
    fail "the game did not say that the setting was kept for later"
}
grep -q '^music = on$' "$SETTINGS" || fail "the settings file changed under another program's lock"

# 3. A record named while the lock is held, and the game killed outright
# while its save waits: the record was kept beside the table the moment it
# was named.
launch_game
wait_for_intro "$WORK/intro-kill.png"
name_record kill k i l
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
[ "$(ls "$WORK/run/data/" | grep -c '^scores\.sco\.unsaved-')" = 2 ] ||
    fail "the record named before the kill is not kept beside the table: $(ls "$WORK/run/data/")"

# 4. The locks free: the next start reads the setting kept, puts the records
# and the setting into their files, and leaves nothing beside them.
free_locks
launch_game
wait_for_intro "$WORK/intro-3.png"
key Escape
wait_for_screen "$WORK/menu-3.png" "Escape did not leave the intro" settled_away_from "$WORK/intro-3.png"
key Escape
expect_exit_status 0
grep -q '^music = off$' "$SETTINGS" || { cat "$SETTINGS" >&2; fail "the setting kept for later is not in the file"; }
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "LOK|0" "KIL|0" "HAL|-10")
scramble_table "${EXPECTED[@]}" >"$WORK/expected.sco"
cmp -s "$WORK/run/data/scores.sco" "$WORK/expected.sco" || fail "the records kept for later are not in the table"
! ls "$WORK/run/data/" | grep -E 'unsaved|\.new$' || fail "files left beside the table"
[ "$(ls "$(dirname "$SETTINGS")")" = settings.ini ] || fail "files left beside the settings: $(ls "$(dirname "$SETTINGS")")"
echo "PASS: a lock held elsewhere neither freezes the game nor loses a record or a setting"
