#!/usr/bin/env bash
# What a kill or a damaged file leaves: an empty high-score table beside the
# complete new one of a save cut short is taken from the new one; an empty
# table alone starts again from the shipped one; and a settings file with a
# byte 0 in it, or with the settings after a line far past what the start
# reads, gets a switched setting where the next start reads it.
source "$(dirname "$0")/lib.sh"

export LC_ALL=C
SETTINGS="$XDG_CONFIG_HOME/corvanel/settings.ini"
mkdir -p "$(dirname "$SETTINGS")"
cp -r "$BUILD/run" "$WORK/run"

start_and_leave()
{
    launch_game
    wait_for_intro "$WORK/intro.png"
    key Escape
    wait_for_screen "$WORK/menu.png" "Escape did not leave the intro" settled_away_from "$WORK/intro.png"
    key Escape
    expect_exit_status 0
}

said()
{
    grep -q -- "$1" "$WORK/game.log" || { cat "$WORK/game.log" >&2; fail "the game did not say: $1"; }
}

# 1. A save killed after its new table was whole, before its rename.
: >"$WORK/run/data/scores.sco"
scramble_table "NEW|900" "ACE|70" "BEA|60" >"$WORK/run/data/scores.sco.new"
cp "$WORK/run/data/scores.sco.new" "$WORK/expected.sco"
start_and_leave
said "data/scores.sco: taken from data/scores.sco.new"
cmp -s "$WORK/run/data/scores.sco" "$WORK/expected.sco" || fail "the table was not taken from the save cut short"
[ ! -e "$WORK/run/data/scores.sco.new" ] || fail "the new table was left beside the table"

# 2. An empty table and nothing else.
: >"$WORK/run/data/scores.sco"
start_and_leave
said "data/scores.sco is empty; the table starts again"

# 3. The switches of the options screen, the sound switched off: $1 is the
# settings file's text.
switch_sound_off()
{
    printf "$1" >"$SETTINGS"
    launch_game
    wait_for_intro "$WORK/intro.png"
    key space
    wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
    click 400 230
    wait_for_screen "$WORK/options.png" "the options did not open" settled_away_from "$WORK/menu.png"
    click 400 300
    wait_for_screen "$WORK/sound-off.png" "the sound switch did not turn off" settled_away_from "$WORK/options.png"
    key Escape
    wait_for_screen "$WORK/menu-again.png" "Escape did not leave the options" settled_away_from "$WORK/sound-off.png"
    key Escape
    expect_exit_status 0
    # What the next start reads: up to a byte 0, within the first 64 KiB.
    [ "$(head -c 65536 "$SETTINGS" | sed -z q | grep -c '^sound = off')" -ge 1 ] || {
        od -c "$SETTINGS" | head -n 20 >&2
        fail "the sound switched off is not where the next start reads it"
    }
}
switch_sound_off '[options]\nmusic = off\n\0\nsound = off\n'
switch_sound_off "[options]\nmusic = off\n;$(head -c 70000 /dev/zero | tr '\0' '-')\n[options]\nsound = off\n"
echo "PASS: nothing is lost to a leftover, an empty table or a damaged settings file"
