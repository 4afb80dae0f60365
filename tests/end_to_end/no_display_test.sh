#!/usr/bin/env bash
# Started without a display it can open, the game says in exactly one line
# on standard error, in the manner of its other messages, which display it
# could not open or that none was named, and exits with 1: with no display
# named (with XDG_RUNTIME_DIR set, and without it, where the Wayland client
# library would add a line of its own), and with an X or a Wayland display
# named that is not there.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/run" "$WORK/run"
mkdir -p "$WORK/runtime"
chmod 700 "$WORK/runtime"
# An X display nobody serves (xvfb-run takes the numbers from 99 up).
x_display=4242
while [ -e "/tmp/.X11-unix/X$x_display" ] || [ -e "/tmp/.X$x_display-lock" ]; do
    x_display=$((x_display + 1))
done

# Each case: its name, the line the game must say, the environment changes.
check()
{
    local name="$1" expected="$2"
    shift 2
    status=0
    (cd "$WORK/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" \
        SDL_AUDIODRIVER=dummy CORVANEL_NO_MESSAGE_BOX=1 timeout 20 "$BUILD/corvanel" >/dev/null 2>"$WORK/stderr") ||
        status=$?
    said="$(cat "$WORK/stderr")"
    echo "$name: status $status, said: $said"
    [ "$status" -eq 1 ] || fail "exit status $status ($name), wanted 1"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "not one line on standard error ($name)"
    [ "$said" = "$expected" ] || fail "the line does not say clearly which display is missing ($name)"
}

none="corvanel: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set), and the game needs one to run"
check "nothing named, XDG_RUNTIME_DIR set" "$none" XDG_RUNTIME_DIR="$WORK/runtime"
check "nothing named, XDG_RUNTIME_DIR unset" "$none"
check "an X display that is not there" "corvanel: cannot open the X display ':$x_display'" DISPLAY=":$x_display"
check "an X display that is not there, XDG_RUNTIME_DIR set" "corvanel: cannot open the X display ':$x_display'" \
    DISPLAY=":$x_display" XDG_RUNTIME_DIR="$WORK/runtime"
check "a Wayland display that is not there" "corvanel: cannot open the Wayland display 'wayland-9'" \
    WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$WORK/runtime"
check "a Wayland display that is not there, XDG_RUNTIME_DIR unset" \
    "corvanel: cannot open the Wayland display 'wayland-9'" WAYLAND_DISPLAY=wayland-9
echo "PASS: no display"
