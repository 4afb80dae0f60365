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
timeout "$STEP_TIMEOUT" xdotool search --sync --name '^corvanel-other$' >/dev/null ||
    fail "the other window did not appear"
# openbox announces itself on the root window once it manages windows.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
OTHER="$(xdotool search --name '^corvanel-other$' | head -n 1)"

cp -r "$BUILD/run" "$WORK/run"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# The window of the game started last. xdotool gives up on a search that
# meets a window the window manager is just destroying (the frame of the
# game before), so the search is tried again.
find_game_window()
{
    local found=""
    for _ in $(seq 100); do
        found="$(xdotool search --name '^Corvanel$' 2>/dev/null | head -n 1)" || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    cat "$WORK/game.log" >&2
    fail "the game's window did not appear"
}

# Puts the game's window $2 in the state $1 and waits until the window
# manager shows it so.
send_away()
{
    local state="$1" window="$2"
    for _ in $(seq 50); do
        case "$state" in
        minimised)
            xdotool windowminimize "$window" 2>/dev/null || true
            xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'Iconic' && return 0
            ;;
        unfocused)
            xdotool windowactivate "$OTHER" 2>/dev/null || true
            [ "$(xdotool getactivewindow 2>/dev/null)" = "$OTHER" ] && return 0
            ;;
        esac
        sleep 0.1
    done
    fail "the game's window could not be $state"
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
        window="$(find_game_window)"
        wait_for_intro "$WORK/intro.png"
        send_away "$state" "$window"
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
