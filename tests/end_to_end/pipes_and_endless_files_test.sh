#!/usr/bin/env bash
# Named pipes and links to /dev/zero where the game's files should be: the
# game never waits on one nor reads one without end. It opens its window,
# says in one line which file it could not take and why, and plays on where
# it can; Escape still ends it.
source "$(dirname "$0")/lib.sh"

SETTINGS="$XDG_CONFIG_HOME/corvanel/settings.ini"
cp -r "$BUILD/run" "$WORK/pristine"

# Starts the game with the files $@ (relative to the run folder, or the
# settings file) replaced by $KIND, plays it from the intro to its end, and
# checks that each named file was said once.
try_files()
{
    rm -rf "$WORK/run" "$(dirname "$SETTINGS")"
    cp -r "$WORK/pristine" "$WORK/run"
    mkdir -p "$(dirname "$SETTINGS")"
    local file path
    for file in "$@"; do
        if [ "$file" = settings.ini ]; then path="$SETTINGS"; else path="$WORK/run/$file"; fi
        rm -f "$path"
        if [ "$KIND" = pipe ]; then mkfifo "$path"; else ln -s /dev/zero "$path"; fi
    done
    launch_game
    wait_for_intro "$WORK/intro.png"
    key Escape
    wait_for_screen "$WORK/menu.png" "Escape did not leave the intro ($KIND: $*)" settled_away_from "$WORK/intro.png"
    key Escape
    expect_exit_status 0
    for file in "${NAMED[@]}"; do
        [ "$(grep -c -- "$file: .*not a regular file" "$WORK/game.log")" = 1 ] || {
            cat "$WORK/game.log" >&2
            fail "$file as a $KIND was not said in one line"
        }
    done
}

for KIND in pipe dev_zero; do
    # The files read whole as text, one at a time: each is one line.
    for file in data/scores.sco data/campaign.sco levels/07.txt data/help.dat settings.ini; do
        NAMED=("$(basename "$file")")
        try_files "$file"
    done
done

# The pictures, sounds and tracks all at once: each is left empty, as a
# damaged one is.
KIND=pipe
NAMED=()
try_files images/cursor.bmp images/fon/1.dat $(cd "$WORK/pristine" && ls sounds/*.wav) music/menu.ogg music/menu.mid
echo "PASS: no file of the game's that is no file hangs it"
