# Shared steps of the end-to-end tests: the real game in a virtual X display,
# driven with xdotool. Each test runs inside xvfb-run (see run_all.sh) and is
# given the build folder as its first argument.
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
GAME_PID=""

cleanup()
{
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the game in a fresh copy of the run folder and waits for its window.
start_game()
{
    cp -r "$BUILD/run" "$WORK/run"
    (cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" >"$WORK/game.log" 2>&1) &
    GAME_PID=$!
    if ! timeout 20 xdotool search --sync --name '^Corvanel$' >/dev/null; then
        cat "$WORK/game.log" >&2
        fail "the game's window did not appear"
    fi
    sleep 1.5
}

# Saves the screen as a PNG.
screenshot()
{
    import -window root "$1"
}

# Prints the normalised root-mean-square difference of two pictures (0 to 1).
picture_difference()
{
    # compare exits with 1 whenever the pictures differ at all, which an
    # RGB565 screen always does from a 24-bit picture.
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}

# Waits for the game to end and checks its exit status.
expect_exit_status()
{
    local wanted="$1" status=0
    for _ in $(seq 1 100); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        fail "the game did not end"
    fi
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq "$wanted" ] || { cat "$WORK/game.log" >&2; fail "exit status $status, wanted $wanted"; }
}
