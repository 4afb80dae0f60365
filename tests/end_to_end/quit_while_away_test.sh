#!/usr/bin/env bash
# While the game's window is minimised or another window has the focus, the
# game steps no frame; a request to quit must still end it at once through
# its quit path: the close button (from a taskbar), SIGTERM, SIGINT and
# SIGHUP (a logout), each with the window minimised and with it unfocused,
# under a window manager (openbox). Status 0, within half a second.
source "$(dirname "$0")/lib.sh"

MOST_MILLISECONDS=500

openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
# The other window that takes the focus.
xmessage -name corvanel-other "another program" >/dev/null 2>&1 &
OTHER_PID=$!
trap 'kill "$WM_PID" "$OTHER_PID" 2>/dev/null || true; cleanup' EXIT
wait_for_window_named corvanel-other || fail "the other window did not appear${X_COMPLAINT:+ ($X_COMPLAINT)}"
OTHER="$FOUND_WINDOW"

# openbox announces itself on the root window once it manages windows.
window_manager_running()
{
    xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id'
}
x_wait "$WINDOW_TIMEOUT" window_manager_running ||
    fail "the window manager did not start${X_COMPLAINT:+ ($X_COMPLAINT)}"

cp -r "$BUILD/run" "$WORK/run"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Puts the game's window $2 in the state $1 once, and tells whether the
# window manager shows it so.
put_away()
{
    local state="$1" window="$2"
    case "$state" in
    minimised)
        xdotool windowminimize "$window" || true
        xprop -id "$window" WM_STATE | grep 'Iconic'
        ;;
    unfocused)
        xdotool windowactivate "$OTHER" || true
        [ "$(xdotool getactivewindow)" = "$OTHER" ]
        ;;
    esac
}

# Puts the game's window $2 in the state $1, asking again until the window
# manager shows it so.
send_away()
{
    x_wait "$STEP_TIMEOUT" put_away "$1" "$2" ||
        fail "the game's window could not be $1${X_COMPLAINT:+ ($X_COMPLAINT)}"
}

ask_to_quit()
{
    case "$1" in
    close) "$BUILD/x11-close-window" Corvanel ;;
    SIGTERM | SIGINT | SIGHUP) kill -s "${1#SIG}" "$GAME_PID" ;;
    esac
}

for way in close SIGTERM SIGINT SIGHUP; do
    for state in minimised unfocused; do
        (cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" >"$WORK/game.log" 2>&1) &
        GAME_PID=$!
        wait_for_window
        wait_for_intro "$WORK/intro.png"
        send_away "$state" "$WINDOW"
        # Long enough for the game to have seen the change and stopped
        # stepping frames.
        sleep 0.5
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself while $state"
        # A game that stays is ended after five seconds, and fails below.
        (sleep 5 && kill -KILL "$GAME_PID" 2>/dev/null) &
        watchdog=$!
        asked="$(milliseconds)"
        ask_to_quit "$way"
        status=0
        wait "$GAME_PID" || status=$?
        took=$(($(milliseconds) - asked))
        GAME_PID=""
        kill "$watchdog" 2>/dev/null || true
        [ "$status" -eq 0 ] || { cat "$WORK/game.log" >&2; fail "$way while $state: exit status $status, wanted 0"; }
        echo "$way while $state: ended after $took ms"
        [ "$took" -le "$MOST_MILLISECONDS" ] ||
            fail "$way while $state: the game took $took ms to end, at most $MOST_MILLISECONDS allowed"
    done
done
echo "PASS: quitting while minimised or unfocused"
