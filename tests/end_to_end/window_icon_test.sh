#!/usr/bin/env bash
# The game's window carries its icon in every drawn size, from 16 x 16 to
# 256 x 256, for the desktop to pick from (title bar, task bar, switcher).
source "$(dirname "$0")/lib.sh"

start_game
sizes="$(xprop -len 1000000 -id "$WINDOW" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
echo "the window's icons: $sizes"
wanted="Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) "
[ "$sizes" = "$wanted" ] || fail "the window's icons are '$sizes', wanted '$wanted'"
"$BUILD/x11-close-window" Corvanel
expect_exit_status 0
echo "PASS: the window's icon in every size"
