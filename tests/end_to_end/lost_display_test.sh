#!/usr/bin/env bash
# An X server that ends under the game ends the game within a second: one
# line on standard error, exit status 1. With SDL's software renderer (what
# a player without working GL gets) and with the default renderer. The game
# runs on an X server of this test's own, which the test ends.
source "$(dirname "$0")/lib.sh"

MOST_MILLISECONDS=1000
cp -r "$BUILD/run" "$WORK/run"
milliseconds() { echo $(($(date +%s%N) / 1000000)); }

for renderer in software default; do
    # Xvfb picks a free display number and writes it to the pipe.
    exec {numbers}<> <(:)
    Xvfb -displayfd "$numbers" -screen 0 800x600x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    server=$!
    read -r -t "$STEP_TIMEOUT" number <&"$numbers" || fail "the X server of the test did not start"
    exec {numbers}>&-
    wait_for_display ":$number" ||
        fail "the X server of the test takes no connections on :$number${X_COMPLAINT:+ ($X_COMPLAINT)}"
    driver=()
    [ "$renderer" = default ] || driver=(SDL_RENDER_DRIVER="$renderer")
    # No sound card here: the dummy output keeps the sound library's
    # complaints out of standard error.
    (cd "$WORK/run" && exec env DISPLAY=":$number" "${driver[@]}" SDL_AUDIODRIVER=dummy CORVANEL_NO_MESSAGE_BOX=1 \
        "$BUILD/corvanel" >"$WORK/game.out" 2>"$WORK/game.err") &
    GAME_PID=$!
    DISPLAY=":$number" wait_for_window_named Corvanel ||
        fail "the game's window did not appear on :$number${X_COMPLAINT:+ ($X_COMPLAINT)}"
    # The game is in its frame loop, on the intro.
    sleep 1

    (sleep 5 && kill -KILL "$GAME_PID" 2>/dev/null) &
    watchdog=$!
    kill "$server"
    wait "$server" || true
    gone="$(milliseconds)"
    status=0
    wait "$GAME_PID" || status=$?
    took=$(($(milliseconds) - gone))
    GAME_PID=""
    kill "$watchdog" 2>/dev/null || true

    echo "$renderer renderer: ended $took ms after the X server, status $status, said: $(cat "$WORK/game.err")"
    [ "$status" -eq 1 ] || fail "$renderer renderer: exit status $status, wanted 1"
    [ "$(wc -l <"$WORK/game.err")" -eq 1 ] || fail "$renderer renderer: not one line on standard error"
    grep -q "^Corvanel lost its display :$number" "$WORK/game.err" || fail "$renderer renderer: the line does not say the display was lost"
    [ "$took" -le "$MOST_MILLISECONDS" ] ||
        fail "$renderer renderer: the game took $took ms to end, at most $MOST_MILLISECONDS allowed"
done
echo "PASS: a lost display ends the game"
