#!/usr/bin/env bash
# The waits on the X server hold while windows come and go beside the game,
# as Wine's own do while a program starts: a search of the tree of windows
# that dies on a window destroyed under it (BadWindow) is one more try, the
# game's window is found, its intro seen, and the close button's request
# still finds the window. A wait that cannot succeed still ends, at its
# limit or as soon as the program it waits on has ended, and a display that
# answers only after a while is waited for. The test's display never turns
# a client away: it does not reset when its last client leaves.
source "$(dirname "$0")/lib.sh"

# Clients connecting and leaving side by side, as the searches of a window
# do while the game starts: on a server that resets when its last client
# leaves, a client connecting meanwhile is turned away now and then.
connect_and_leave()
{
    local turned_away=0
    for _ in $(seq 200); do
        xdpyinfo >/dev/null 2>&1 || turned_away=$((turned_away + 1))
    done
    echo "$turned_away"
}
connect_and_leave >"$WORK/turned-away-1" &
connect_and_leave >"$WORK/turned-away-2" &
wait
turned_away=$(($(cat "$WORK/turned-away-1") + $(cat "$WORK/turned-away-2")))
[ "$turned_away" -eq 0 ] ||
    fail "the display turned away $turned_away of 400 clients: its server resets when its last client leaves"
echo "the display took 400 clients connecting and leaving side by side"

CHURN_PID=""
LATE_SERVER=""
stop_all()
{
    [ -z "$CHURN_PID" ] || kill "$CHURN_PID" 2>/dev/null || true
    [ -z "$LATE_SERVER" ] || kill "$LATE_SERVER" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT

"$BUILD/x11-window-churn" &
CHURN_PID=$!

# The churn is felt: a single search of the tree dies on it.
died=""
for _ in $(seq 200); do
    if ! xdotool search --name '^Corvanel$' >/dev/null 2>"$WORK/search.err" && grep -q BadWindow "$WORK/search.err"; then
        died="$(head -n 1 "$WORK/search.err")"
        break
    fi
done
[ -n "$died" ] || fail "no search of the tree met a window destroyed under it: the churn shows nothing"
echo "a single search meets the churn: $died"

# The close button's request walks the tree of windows too: in the churn,
# its search for a window that is not there ends by saying so, every time.
for _ in $(seq 30); do
    status=0
    "$BUILD/x11-close-window" nowhere 2>"$WORK/close.err" || status=$?
    [ "$status" -eq 1 ] && [ "$(cat "$WORK/close.err")" = "x11-close-window: no window named nowhere" ] ||
        fail "the close button's search died in the churn (status $status): $(head -n 1 "$WORK/close.err")"
done

# The game, three times over in the churn: its window, its intro, its close
# button.
cp -r "$BUILD/run" "$WORK/run"
for round in 1 2 3; do
    launch_game
    wait_for_intro "$WORK/intro-$round.png"
    "$BUILD/x11-close-window" Corvanel || fail "round $round: the close button's request did not reach the game"
    expect_exit_status 0
done
echo "the game's window found, its intro seen and its close button worked three times in the churn"

# A window that never comes: the wait ends at its limit and says what its
# last try met.
started=$SECONDS
if WINDOW_TIMEOUT=2 wait_for_window_named nowhere; then
    fail "a window named nowhere was found"
fi
took=$((SECONDS - started))
[ "$took" -ge 2 ] && [ "$took" -le 15 ] || fail "a wait of 2 s for a window ended after $took s"
[ -n "$X_COMPLAINT" ] || fail "a wait that failed did not say what its last try met"
echo "a wait of 2 s for a window that never comes ended after $took s: $X_COMPLAINT"

# The program waited on has ended: the wait gives up at once, long before
# its limit.
sleep 0 &
GAME_PID=$!
wait "$GAME_PID" || true
started=$SECONDS
if WINDOW_TIMEOUT=60 wait_for_window_named nowhere; then
    fail "a window named nowhere was found"
fi
took=$((SECONDS - started))
GAME_PID=""
[ "$took" -le 10 ] || fail "the wait went on for $took s after the program it waited on had ended"
[[ "$X_COMPLAINT" == "the program ended"* ]] || fail "the wait did not say that the program ended: $X_COMPLAINT"
echo "a wait for a program that had ended gave up after $took s"

kill "$CHURN_PID"
wait "$CHURN_PID" 2>/dev/null || true
CHURN_PID=""

# A display that is not there yet: it is waited for, and taken once it
# answers; one that never comes ends the wait at its limit.
number=$((400 + RANDOM % 200))
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
(sleep 2 && exec Xvfb ":$number" -screen 0 320x200x24 -nolisten tcp -noreset >"$WORK/late-xvfb.log" 2>&1) &
LATE_SERVER=$!
started=$SECONDS
wait_for_display ":$number" || fail "the display :$number that came late was not waited for${X_COMPLAINT:+ ($X_COMPLAINT)}"
echo "the display :$number that came $((SECONDS - started)) s late was waited for"
kill "$LATE_SERVER"
wait "$LATE_SERVER" 2>/dev/null || true
LATE_SERVER=""
started=$SECONDS
if DISPLAY_TIMEOUT=2 wait_for_display ":$number"; then
    fail "the display :$number answered after its server had ended"
fi
took=$((SECONDS - started))
[ "$took" -ge 2 ] && [ "$took" -le 15 ] || fail "a wait of 2 s for a display ended after $took s"
echo "a wait of 2 s for a display that is gone ended after $took s: $X_COMPLAINT"
echo "PASS: the waits on the X server hold while windows come and go"
