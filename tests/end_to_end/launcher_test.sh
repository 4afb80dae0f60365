#!/usr/bin/env bash
# The installed launcher from a shell, with no display to play in. Asking for
# the help or the version, or a mistake on the command line, is answered by
# the game and makes nothing in the player's home; a command line that plays
# makes the player's folder where the XDG base directories put it (a
# relative XDG_DATA_HOME is ignored; without HOME, the account's home) and
# then starts the game, which stops for want of a display. A folder that
# cannot be made, or a table that cannot be copied, is one line and the
# status 1.
source "$(dirname "$0")/lib.sh"

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
LAUNCHER="$PREFIX/bin/corvanel"
PROGRAM="$PREFIX/libexec/corvanel/corvanel"
SHIPPED="$PREFIX/share/corvanel"
[ -x "$PROGRAM" ] || fail "no installed program at $PROGRAM"
mkdir -p "$WORK/started"
# The account's own home is never the test's to write in.
unset XDG_DATA_HOME

# Runs COMMAND in $WORK/started with no display, after the environment
# changes given before "--" (as env takes them: -u NAME first, then
# NAME=VALUE); leaves the exit status in $status and the output in
# $WORK/out and $WORK/err.
run()
{
    local settings=()
    while [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    shift
    status=0
    (cd "$WORK/started" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        CORVANEL_NO_MESSAGE_BOX=1 env "${settings[@]}" "$@" >"$WORK/out" 2>"$WORK/err") || status=$?
}

# Whatever the launcher made under FOLDER, one path a line.
made_under()
{
    (cd "$1" && find . -mindepth 1 | sort)
}

# The launcher, given the words of a command line that does not play, says
# what the game itself says, with the same status, and makes nothing.
answered_alone()
{
    run -- "$PROGRAM" "$@"
    local status_alone=$status out_alone err_alone
    out_alone="$(cat "$WORK/out")"
    err_alone="$(cat "$WORK/err")"
    [ "$status_alone" -eq 0 ] || [ "$status_alone" -eq 2 ] || fail "the game plays with '$*' (status $status_alone)"
    rm -rf "$HOME" && mkdir -p "$HOME"
    run -- "$LAUNCHER" "$@"
    [ "$status" -eq "$status_alone" ] || fail "the launcher ends '$*' with $status, the game with $status_alone"
    [ "$(cat "$WORK/out")" = "$out_alone" ] || fail "the launcher's answer to '$*' is not the game's"
    [ "$(cat "$WORK/err")" = "$err_alone" ] || fail "the launcher's messages for '$*' are not the game's: $(cat "$WORK/err")"
    [ -z "$(made_under "$HOME")" ] || fail "the launcher made files for '$*': $(made_under "$HOME")"
    [ -z "$(made_under "$WORK/started")" ] || fail "the launcher made files for '$*' where it was started"
}

# The launcher, given the words of a command line that plays, makes the
# player's folder and starts the game, which finds no display.
played()
{
    rm -rf "$HOME" && mkdir -p "$HOME"
    run -- "$LAUNCHER" "$@"
    [ "$status" -eq 1 ] && grep -q 'display' "$WORK/err" ||
        fail "the game did not start with '$*' (status $status): $(cat "$WORK/err")"
    cmp -s "$HOME/.local/share/corvanel/data/scores.sco" "$SHIPPED/data/scores.sco" ||
        fail "the launcher did not make the player's table for '$*'"
}

echo "-- command lines that ask for an answer, or are mistaken"
answered_alone --help
answered_alone -h
answered_alone --he
answered_alone --version
answered_alone -V
answered_alone --vers
answered_alone -fh
answered_alone --window --help
answered_alone -d /anywhere --version
answered_alone --bogus
answered_alone -x
answered_alone --window=yes
answered_alone --data-dir
answered_alone -fd
answered_alone scores.sco
answered_alone -- scores.sco
answered_alone -
answered_alone --=x
answered_alone --campaign=yes
answered_alone --level

echo "-- command lines that play"
played
played --window
played -fw
played --
played --data-dir="$SHIPPED"
played --dat "$SHIPPED"
played -d "$SHIPPED" --fullscreen
played -d"$SHIPPED"
# The campaign is played in the player's folder too, so that its table is
# the player's.
played --campaign
played --campaign --level=15
played --camp --level 15

echo "-- the player's folder as the XDG base directories name it"
rm -rf "$HOME" && mkdir -p "$HOME"
run XDG_DATA_HOME=relative/data -- "$LAUNCHER" --window
[ "$status" -eq 1 ] || fail "a relative XDG_DATA_HOME stopped the launcher: $(cat "$WORK/err")"
[ -f "$HOME/.local/share/corvanel/data/scores.sco" ] || fail "a relative XDG_DATA_HOME was not ignored"
[ -z "$(made_under "$WORK/started")" ] || fail "a relative XDG_DATA_HOME was taken from where the game started"

run -u HOME XDG_DATA_HOME="$WORK/xdg data" -- "$LAUNCHER" --window
[ "$status" -eq 1 ] && grep -q 'display' "$WORK/err" || fail "without HOME the launcher stopped: $(cat "$WORK/err")"
[ -f "$WORK/xdg data/corvanel/data/scores.sco" ] || fail "an absolute XDG_DATA_HOME was not used without HOME"

run -u HOME -- "$LAUNCHER" --help
[ "$status" -eq 0 ] && grep -q '^Usage: corvanel' "$WORK/out" || fail "without HOME --help failed: $(cat "$WORK/err")"

# The cases below need a player who may not write where the test may:
# as root, the account nobody (whose home, /nonexistent, is not there).
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the unwritable folders need root, to play as another account"
else
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chmod a+rx "$WORK"

    echo "-- without HOME or XDG_DATA_HOME: the account's home"
    run -u HOME -- "${as_nobody[@]}" "$LAUNCHER"
    home_of_nobody="$(getent passwd nobody | cut -d: -f6)"
    [ "$status" -eq 1 ] || fail "the launcher did not stop at $home_of_nobody"
    [ "$(cat "$WORK/err")" = "corvanel: cannot make the folder '$home_of_nobody/.local/share/corvanel/data': Permission denied" ] ||
        fail "not one clear line for the account's home: $(cat "$WORK/err")"

    echo "-- a home the player may not write in"
    mkdir -p "$WORK/locked"
    chmod 555 "$WORK/locked"
    run HOME="$WORK/locked" -- "${as_nobody[@]}" "$LAUNCHER" --window
    [ "$status" -eq 1 ] || fail "the launcher did not stop in an unwritable home (status $status)"
    [ "$(cat "$WORK/err")" = "corvanel: cannot make the folder '$WORK/locked/.local/share/corvanel/data': Permission denied" ] ||
        fail "not one clear line for an unwritable home: $(cat "$WORK/err")"
    [ -z "$(cat "$WORK/out")" ] || fail "the launcher wrote to standard output"
    run HOME="$WORK/locked" -- "${as_nobody[@]}" "$LAUNCHER" --version
    [ "$status" -eq 0 ] || fail "--version failed in an unwritable home: $(cat "$WORK/err")"

    echo "-- a data folder the table cannot be copied into"
    mkdir -p "$WORK/shut/.local/share/corvanel/data"
    chmod 555 "$WORK/shut/.local/share/corvanel/data"
    run HOME="$WORK/shut" -- "${as_nobody[@]}" "$LAUNCHER"
    [ "$status" -eq 1 ] || fail "the launcher did not stop without its table (status $status)"
    [ "$(cat "$WORK/err")" = "corvanel: cannot copy the high-score table into '$WORK/shut/.local/share/corvanel/data': Permission denied" ] ||
        fail "not one clear line for a table that cannot be copied: $(cat "$WORK/err")"
fi
echo "PASS: the launcher answers without making anything, and finds or says where the player's folder is"
