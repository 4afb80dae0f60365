#!/usr/bin/env bash
# Started without any display, the game says in exactly one line on standard
# error that it needs one, and exits with 1: with XDG_RUNTIME_DIR set, and
# without it (where the Wayland client library would add a line of its own).
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/run" "$WORK/run"
mkdir -p "$WORK/runtime"
chmod 700 "$WORK/runtime"
for runtime in set unset; do
    settings=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
    if [ "$runtime" = set ]; then
        settings+=(XDG_RUNTIME_DIR="$WORK/runtime")
    else
        settings+=(-u XDG_RUNTIME_DIR)
    fi
    status=0
    (cd "$WORK/run" && env "${settings[@]}" SDL_AUDIODRIVER=dummy CORVANEL_NO_MESSAGE_BOX=1 \
        timeout 20 "$BUILD/corvanel" >/dev/null 2>"$WORK/stderr") || status=$?
    said="$(cat "$WORK/stderr")"
    echo "XDG_RUNTIME_DIR $runtime: status $status, said: $said"
    [ "$status" -eq 1 ] || fail "exit status $status without a display (XDG_RUNTIME_DIR $runtime), wanted 1"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "not one line on standard error (XDG_RUNTIME_DIR $runtime)"
    [ "$said" = "Corvanel needs a graphical display to run: no display was found (is DISPLAY or WAYLAND_DISPLAY set?)." ] ||
        fail "the line does not say clearly that a display is needed (XDG_RUNTIME_DIR $runtime)"
done
echo "PASS: no display"
