# The one way the end-to-end tests and the Windows tests under Wine wait on
# an X server: for it to take connections, for a window to appear, for the
# screen to show a step's effect. Sourced by lib.sh, and by the stages that
# run a program in a virtual display without it.
#
# A query of the X server can fail while nothing is wrong with the game:
# xdotool walking the tree of windows dies with BadWindow on a window that
# Wine (or a window manager) made and destroyed meanwhile, and a virtual
# display started beside another one that is ending may not answer at first.
# Such a failure is one more try, as a window not there yet is, until the
# time is up. The limits are long enough for a busy machine: a wait that
# succeeds costs only the time it takes, however long the limit.

# Seconds for a virtual display to take connections, and for a program's
# window to appear (a start under Wine on a loaded machine takes many times
# what it takes on an idle one).
DISPLAY_TIMEOUT="${CORVANEL_DISPLAY_TIMEOUT:-60}"
WINDOW_TIMEOUT="${CORVANEL_WINDOW_TIMEOUT:-90}"
# The program waited on, when there is one: a wait gives up as soon as it
# has ended, since nothing it would have shown will come.
GAME_PID="${GAME_PID:-}"

#   x_wait SECONDS COMMAND [ARGUMENT]...
#
# Runs the command (a program or a shell function) until it succeeds, a
# tenth of a second between tries, for at most SECONDS. What its successful
# run printed (standard output and error) is left in X_ANSWER; after a
# failure, X_COMPLAINT holds the first line the last try printed, if any, to
# tell why (Xlib's "X Error of failed request: BadWindow ...").
x_wait()
{
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    X_ANSWER=""
    X_COMPLAINT=""
    while :; do
        if X_ANSWER="$("$@" 2>&1)"; then
            return 0
        fi
        X_COMPLAINT="${X_ANSWER%%$'\n'*}"
        X_ANSWER=""
        if [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            X_COMPLAINT="the program ended${X_COMPLAINT:+ ($X_COMPLAINT)}"
            return 1
        fi
        sleep 0.1
    done
}

# Waits until the X display $1 (DISPLAY's by default) takes connections.
wait_for_display()
{
    x_wait "$DISPLAY_TIMEOUT" env DISPLAY="${1:-$DISPLAY}" xdpyinfo
}

# Prints the windows whose whole name is $1, the first found first; fails
# when there is none, or when the search itself failed.
windows_named()
{
    local found
    if found="$(xdotool search --name "^$1\$" 2>&1)"; then
        printf '%s\n' "$found"
        return 0
    fi
    printf '%s\n' "${found:-no window named $1 yet}"
    return 1
}

# Waits for a window whose whole name is $1 and leaves the number of the
# first one found in FOUND_WINDOW.
wait_for_window_named()
{
    x_wait "$WINDOW_TIMEOUT" windows_named "$1" || return 1
    FOUND_WINDOW="$(grep -m 1 -x '[0-9][0-9]*' <<<"$X_ANSWER" || true)"
    [ -n "$FOUND_WINDOW" ]
}
