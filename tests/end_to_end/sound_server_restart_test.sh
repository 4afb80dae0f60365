#!/usr/bin/env bash
# The sound server going away under the game and coming back: the game
# plays on in silence, and its sound stream is back within 5 seconds of the
# server's return, playing. The server is a PulseAudio of the test's own
# (module-null-sink: no sound card needed), with a runtime folder of its own
# so that no one else's server is touched.
source "$(dirname "$0")/lib.sh"

MOST_SECONDS=5
PULSE_DIR="$WORK/pulse"
mkdir -p "$PULSE_DIR/runtime" "$PULSE_DIR/home"
chmod 700 "$PULSE_DIR/runtime"
# The game and pactl find the server here and never start one themselves.
export XDG_RUNTIME_DIR="$PULSE_DIR/runtime"
export PULSE_SERVER="unix:$PULSE_DIR/runtime/pulse/native"
export PULSE_CLIENTCONFIG="$PULSE_DIR/client.conf"
printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
SERVER_PID=""

start_server()
{
    # As root (CI) the server must be told that it may run as root's own.
    HOME="$PULSE_DIR/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$PULSE_DIR/server.log" \
        -L "module-null-sink sink_name=corvanel_test" -L "module-native-protocol-unix" \
        -L "module-always-sink" >/dev/null 2>&1 &
    SERVER_PID=$!
    local deadline=$((SECONDS + STEP_TIMEOUT))
    until pactl info >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$PULSE_DIR/server.log" >&2; fail "the test's sound server did not start"; }
        sleep 0.05
    done
}

stop_all()
{
    [ -n "$SERVER_PID" ] && kill -KILL "$SERVER_PID" 2>/dev/null
    cleanup
}
trap stop_all EXIT

# The game's stream on the server: "yes" once it is there and not held.
stream_playing()
{
    pactl list sink-inputs 2>/dev/null | awk '/^Sink Input/ { n++ } /Corked: no/ { playing = 1 } END { print (n > 0 && playing) ? "yes" : "no" }'
}

# The loudest sample the server's sink plays in a second (0 to 32768).
loudest()
{
    # parec records until it is stopped: the second's end is its timeout.
    { timeout 1 parec -d corvanel_test.monitor --raw --format=s16le --channels=1 2>/dev/null || true; } |
        od -An -v -td2 -w2 | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

start_server
cp -r "$BUILD/run" "$WORK/run"
(cd "$WORK/run" && exec env SDL_AUDIODRIVER=pulseaudio CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" -w \
    >"$WORK/game.log" 2>&1) &
GAME_PID=$!
wait_for_window
wait_for_intro "$WORK/intro.png"
key space # the main menu plays its music
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"

deadline=$((SECONDS + STEP_TIMEOUT))
until [ "$(stream_playing)" = yes ]; do
    [ "$SECONDS" -lt "$deadline" ] || { cat "$WORK/game.log" >&2; fail "the game's stream never reached the sound server"; }
    sleep 0.1
done
music_before="$(loudest)"
echo "the game plays on the test's server; loudest sample of a second: $music_before"

# The server dies as it would in a crash; the game must not.
kill -KILL "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
SERVER_PID=""
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/game.log" >&2; fail "the game ended with its sound server"; }
# The game still draws: a key still changes the screen.
key Down
wait_for_screen "$WORK/menu-down.png" "the game stopped drawing without its sound server" changed_from "$WORK/menu.png"

start_server
back="$(date +%s%N)"
deadline=$((SECONDS + STEP_TIMEOUT))
until [ "$(stream_playing)" = yes ]; do
    [ "$SECONDS" -lt "$deadline" ] || { cat "$WORK/game.log" >&2; fail "the game's stream did not come back"; }
    sleep 0.05
done
took=$((($(date +%s%N) - back) / 1000000))
# The new stream starts on a buffer of silence: the music is listened for
# over a few seconds.
music_after=0
for _ in 1 2 3 4; do
    music_after="$(loudest)"
    [ "$music_after" -eq 0 ] || break
done
echo "the stream came back $took ms after the server; loudest sample of a second: $music_after"
[ "$took" -le $((MOST_SECONDS * 1000)) ] || fail "the stream took $took ms to come back, at most $MOST_SECONDS s allowed"
if [ "$music_before" -gt 0 ]; then
    [ "$music_after" -gt 0 ] || fail "the stream came back silent: the music did not go on"
fi

key Escape
expect_exit_status 0
echo "PASS: the game's sound comes back with its sound server"
