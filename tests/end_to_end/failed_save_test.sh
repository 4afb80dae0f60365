#!/usr/bin/env bash
# A record that cannot be written, in the real window: the data folder made
# read-only, the disk full, a folder where the score file should be. Each
# time the player is told ("Cannot create file data/scores.sco", here as the
# one line of a game without message boxes), the record stays in the table
# on screen, the table on disk is not touched, and the next save and the
# quit path try again. The data folder is a small file system of the
# test's own (tmpfs), which takes root to mount.
source "$(dirname "$0")/lib.sh"

export LC_ALL=C

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: mounting the small file system takes root"
    exit 0
fi

TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
cp -r "$BUILD/run" "$WORK/run"
mkdir "$WORK/data-files"
cp "$WORK/run/data/"* "$WORK/data-files/"
DATA="$WORK/run/data"
mount -t tmpfs -o size=256k,mode=0755 corvanel-test "$DATA"
MOUNTED=1
cp "$WORK/data-files/"* "$DATA/"
scramble_table "${TABLE[@]}" >"$DATA/scores.sco"
touch "$WORK/game.log"

unmount()
{
    if [ -n "${MOUNTED:-}" ]; then
        [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
        GAME_PID=""
        umount "$DATA" 2>/dev/null || umount -l "$DATA"
    fi
    cleanup
}
trap unmount EXIT

CANNOT="Corvanel: Cannot create file data/scores.sco"
said_cannot() { grep -c -F "$CANNOT" "$WORK/game.log" || true; }

# Text row 9 + n of the table (21-pixel cells): entry n, counted from 0.
row() { echo "560x21+0+$(((9 + $1) * 21 + 1))"; }

# From the main menu: a game ended at once with Escape (0 points, a record
# in this table), and the name typed (no letter twice in a row); the
# entry's row is $1. Leaves the
# picture of the typed name in $typed.
record()
{
    local entry="$1"
    shift
    click 400 90
    wait_for_screen "$WORK/play.png" "the new game did not start" settled_away_from "$WORK/menu.png"
    key Escape
    wait_for_screen "$WORK/entry.png" "Escape did not end the game" settled_away_from "$WORK/play.png"
    previous="$WORK/entry.png"
    type_name "$@"
    typed="$WORK/typed-$entry.png"
    cp "$previous" "$typed"
}

# Enter on a name whose save fails: one more line saying so, the file as it
# was, and the name still in its row of the table.
confirm_and_fail()
{
    local entry="$1" before
    before="$(said_cannot)"
    cp "$DATA/scores.sco" "$WORK/before.sco" 2>/dev/null || true
    key Return
    local deadline=$((SECONDS + STEP_TIMEOUT))
    while [ "$(said_cannot)" -le "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$WORK/game.log" >&2; fail "a save that failed was not reported"; }
        sleep 0.1
    done
    wait_for_screen "$WORK/failed.png" "the screen after the failed save" settled_away_from "$typed"
    if region_changed_from "$typed" "$(row "$entry")" "$WORK/failed.png"; then
        fail "the record left the table on screen after a failed save"
    fi
}

back_to_menu()
{
    key Escape
    wait_for_screen "$WORK/menu.png" "Escape did not leave the table" settled_away_from "$1"
}

# The first run: read-only, then full; the quit path saves both records.
launch_game
wait_for_intro "$WORK/intro.png"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
cp "$DATA/scores.sco" "$WORK/original.sco"

record 7 a l f
mount -o remount,ro "$DATA"
confirm_and_fail 7
cmp -s "$DATA/scores.sco" "$WORK/original.sco" || fail "read-only: the table on disk changed"
mount -o remount,rw "$DATA"
back_to_menu "$WORK/failed.png"

record 8 b e n
# Full to the last block.
head -c 1M /dev/zero >"$DATA/filler" 2>/dev/null || true
confirm_and_fail 8
cmp -s "$DATA/scores.sco" "$WORK/original.sco" || fail "full disk: the table on disk changed"
[ -z "$(find "$DATA" -name '*.new')" ] || fail "full disk: a part-written file was left behind"
rm "$DATA/filler"
back_to_menu "$WORK/failed.png"

key Escape # the quit path tries again, and the disk has room now
expect_exit_status 0
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "ALF|0" "BEN|0" "HAL|-10")
scramble_table "${EXPECTED[@]}" >"$WORK/expected.sco"
cmp "$DATA/scores.sco" "$WORK/expected.sco" || fail "the quit path did not save the records kept on screen"
[ "$(said_cannot)" -eq 2 ] || fail "the quit path that succeeded reported a failure"

# The second run, from the first table again: a folder in the file's place;
# the next record's save takes both records once it is gone, and the quit
# path is told again when it is back.
: >"$WORK/game.log"
scramble_table "${TABLE[@]}" >"$DATA/scores.sco"
launch_game
wait_for_intro "$WORK/intro.png"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
mv "$DATA/scores.sco" "$WORK/aside.sco"
mkdir "$DATA/scores.sco"
touch "$DATA/scores.sco/kept"
record 7 c a t
confirm_and_fail 7
[ -f "$DATA/scores.sco/kept" ] && [ "$(ls -A "$DATA/scores.sco")" = kept ] || fail "the folder in the way was changed"
rm -r "$DATA/scores.sco"
mv "$WORK/aside.sco" "$DATA/scores.sco"
back_to_menu "$WORK/failed.png"
record 8 d o g
key Return
wait_for_screen "$WORK/saved.png" "Enter did not confirm the name" settled_away_from "$typed"
back_to_menu "$WORK/saved.png"
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "CAT|0" "DOG|0" "HAL|-10")
scramble_table "${EXPECTED[@]}" >"$WORK/expected.sco"
deadline=$((SECONDS + STEP_TIMEOUT))
until cmp -s "$DATA/scores.sco" "$WORK/expected.sco"; do
    [ "$SECONDS" -lt "$deadline" ] || { od -c "$DATA/scores.sco" >&2; fail "the next save did not take the record that failed"; }
    sleep 0.1
done

mv "$DATA/scores.sco" "$WORK/aside.sco"
mkdir "$DATA/scores.sco"
record 9 e l k
confirm_and_fail 9
back_to_menu "$WORK/failed.png"
before="$(said_cannot)"
key Escape
expect_exit_status 0
[ "$(said_cannot)" -gt "$before" ] || fail "the quit path did not try again, or did not say it failed"
[ -d "$DATA/scores.sco" ] && [ -z "$(ls -A "$DATA/scores.sco")" ] || fail "the folder in the way was changed"
echo "PASS: failed saves keep the record on screen, leave the disk alone and are tried again"
