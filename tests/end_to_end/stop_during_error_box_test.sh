#!/usr/bin/env bash
# An error box is up (the help text is missing) and nobody answers it:
# SIGTERM and SIGINT still end the game through its quit path (status 0) and
# take the box away; a game killed outright (SIGKILL) takes its box with it.
# Either way no process of the box is left, nothing holds the game's output
# open, and the message is not lost: it is on standard error.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/run" "$WORK/run"
rm "$WORK/run/data/help.dat"

# Whether the process $1 is gone (a zombie nobody has reaped counts as gone).
gone()
{
    [ ! -e "/proc/$1" ] || [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = Z ]
}

# The error box's window is on the screen beside the game's: two windows
# named Corvanel.
box_beside_game()
{
    local tree
    tree="$(xwininfo -root -tree)" || return 1
    [ "$(grep -c '"Corvanel": ' <<<"$tree")" -ge 2 ]
}

# Waits up to $2 seconds for the condition "$1" (a command line) to hold.
within()
{
    local deadline=$((SECONDS + $2))
    until eval "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

for signal in TERM INT KILL; do
    rm -f "$WORK/output"
    mkfifo "$WORK/output"
    # The reader ends only when every process holding the pipe has let go.
    cat "$WORK/output" >"$WORK/game.log" &
    reader=$!
    # Boxes are wanted here, as a player sees them.
    (cd "$WORK/run" && exec env -u CI -u CORVANEL_NO_MESSAGE_BOX "$BUILD/corvanel" --window >"$WORK/output" 2>&1) &
    GAME_PID=$!
    within 'box="$(pgrep -P "$GAME_PID" | head -n 1)"; [ -n "$box" ]' "$STEP_TIMEOUT" ||
        { cat "$WORK/game.log" >&2; fail "SIG$signal: no error box was shown"; }
    x_wait "$WINDOW_TIMEOUT" box_beside_game ||
        fail "SIG$signal: the error box's window did not appear${X_COMPLAINT:+ ($X_COMPLAINT)}"
    kill -s "$signal" "$GAME_PID"
    within '! kill -0 "$GAME_PID" 2>/dev/null || gone "$GAME_PID"' 5 || fail "SIG$signal: the game did not end"
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    within 'gone "$box"' 5 || fail "SIG$signal: the error box's process $box outlived the game"
    within '! kill -0 "$reader" 2>/dev/null' 5 || fail "SIG$signal: something still holds the game's output open"
    wait "$reader" || true
    case "$signal" in
    KILL)
        [ "$status" -eq 137 ] || fail "SIGKILL: exit status $status"
        ;;
    *)
        [ "$status" -eq 0 ] || { cat "$WORK/game.log" >&2; fail "SIG$signal: exit status $status, wanted 0"; }
        grep -qF "Cannot open file data/help.dat" "$WORK/game.log" ||
            { cat "$WORK/game.log" >&2; fail "SIG$signal: the message was lost"; }
        ;;
    esac
    echo "SIG$signal with an error box up: the game and its box ended (status $status)"
done
echo "PASS: a stop signal while an error box is up"
