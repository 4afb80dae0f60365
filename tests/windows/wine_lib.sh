# Shared steps of the tests of the Windows game under Wine, on top of the
# end-to-end tests' own (tests/end_to_end/lib.sh, sourced here with the
# Linux build folder, $1 of the sourcing script's arguments).
source "$(dirname "${BASH_SOURCE[0]}")/../end_to_end/lib.sh" "$1"
WINE="${CORVANEL_WINE:-/usr/lib/wine/wine64}"
WINESERVER="${WINE%64}server64"

# The game, its Wine and the test's files all go at the end.
cleanup()
{
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
    fi
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$WORK"
}

# Starts the Windows program $1 from another folder than its own, as a
# shortcut does (the game finds its data beside its program), and waits for
# its window.
launch_windows_game()
{
    (cd "$WORK" && exec env CORVANEL_NO_MESSAGE_BOX=1 WINEDEBUG=-all "$WINE" "$1" >"$WORK/game.log" 2>&1) &
    GAME_PID=$!
    wait_for_window
}

# Without a window manager nothing gives a new window the focus: the Linux
# game a test closed before leaves it on no window at all, and Wine takes it
# itself only when its window is viewable in time, which a busy machine
# makes a matter of luck. Once the intro shows, its window gets the focus, as
# a player's click would give it.
eval "end_to_end_$(declare -f wait_for_intro)"
wait_for_intro()
{
    end_to_end_wait_for_intro "$@"
    focus_window "$WINDOW"
}
