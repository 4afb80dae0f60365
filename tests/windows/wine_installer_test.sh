#!/usr/bin/env bash
# The installer as a player uses it, under Wine in a virtual X display: a
# silent install puts the game under Program Files with its Start-menu
# entry; the game started from that entry shows its intro and keeps a
# switch of the options and its high-score table in %APPDATA%\Corvanel;
# the silent uninstall takes the game and its entry away and leaves the
# player's scores and settings where they are.
#
# Run inside a virtual display:
#   xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_installer_test.sh INSTALLER.exe NATIVE_BUILD
# NATIVE_BUILD is a Linux build folder of the game (for its data and
# x11-close-window).
INSTALLER="$(realpath "$1")"
source "$(dirname "$0")/wine_lib.sh" "$2"
# A Windows of its own, as a player's that never had the game: nothing of
# another test's (or of a run that stopped halfway) is installed in it.
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$WINE" wineboot --init >/dev/null 2>&1 || true
"$WINESERVER" -w
DRIVE_C="$WINEPREFIX/drive_c"
INSTALLED="$DRIVE_C/Program Files/Corvanel"
APPDATA_FOLDER="$DRIVE_C/users/$(id -un)/AppData/Roaming/Corvanel"

# The entries of the Start menu named Corvanel, for every user or the
# player's own.
start_menu_entries()
{
    find "$DRIVE_C" -path '*/Start Menu/Programs/*' -iname 'Corvanel*.lnk' 2>/dev/null
}

[ -z "$(start_menu_entries)" ] || fail "a Start-menu entry is there before the install"

# Bounded: a silent installer that asks something after all waits for ever.
timeout 300 "$WINE" "$INSTALLER" /S >"$WORK/install.log" 2>&1 || fail "the silent install failed: $(cat "$WORK/install.log")"
"$WINESERVER" -w
[ -f "$INSTALLED/corvanel.exe" ] || fail "the install put no corvanel.exe in $INSTALLED"
[ -f "$INSTALLED/images/intro.bmp" ] || fail "the install left out the game's pictures"
entry="$(start_menu_entries | grep -iv uninstall | head -n 1)"
[ -n "$entry" ] || fail "the install made no Start-menu entry"
echo "installed, with the Start-menu entry ${entry#"$DRIVE_C/"}"

# Started from its Start-menu entry, as a player does. Wine's start hands
# the entry to the shell and returns: the game is the process of the
# installed program.
(cd "$WORK" && env CORVANEL_NO_MESSAGE_BOX=1 WINEDEBUG=-all "$WINE" start /unix "$entry" >"$WORK/game.log" 2>&1)
deadline=$((SECONDS + STEP_TIMEOUT))
until GAME_PID="$(pgrep -f -x 'C:\\Program Files\\Corvanel\\corvanel.exe')" || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.1
done
[ -n "$GAME_PID" ] || fail "the Start-menu entry did not start the installed game"
wait_for_window
wait_for_intro "$WORK/intro.png"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
click 400 230                                    # the options
wait_for_screen "$WORK/options.png" "the options did not open" settled_away_from "$WORK/menu.png"
click 400 300                                    # sound off
wait_for_screen "$WORK/options-off.png" "the sound switch did not turn off" settled_away_from "$WORK/options.png"
key Escape
wait_for_screen "$WORK/menu-2.png" "Escape did not leave the options" settled_away_from "$WORK/options-off.png"
"$BUILD/x11-close-window" Corvanel               # the window's close button
deadline=$((SECONDS + STEP_TIMEOUT))
while kill -0 "$GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
! kill -0 "$GAME_PID" 2>/dev/null || fail "the game did not end on its close button"
GAME_PID=""
[ -f "$APPDATA_FOLDER/scores.sco" ] || fail "the installed game kept no high-score table in %APPDATA%\\Corvanel"
grep -qx 'sound = off' "$APPDATA_FOLDER/settings.ini" || fail "the installed game did not keep its settings"
cp "$APPDATA_FOLDER/scores.sco" "$APPDATA_FOLDER/settings.ini" "$WORK/"

# The uninstaller copies itself away and runs from there: Wine's server
# waits for it to end.
timeout 300 "$WINE" "$INSTALLED/Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
    fail "the silent uninstall failed: $(cat "$WORK/uninstall.log")"
timeout 300 "$WINESERVER" -w
[ ! -e "$INSTALLED/corvanel.exe" ] || fail "the uninstall left corvanel.exe in $INSTALLED"
[ -z "$(start_menu_entries)" ] || fail "the uninstall left the Start-menu entry: $(start_menu_entries)"
cmp -s "$WORK/scores.sco" "$APPDATA_FOLDER/scores.sco" || fail "the uninstall took the player's high scores"
cmp -s "$WORK/settings.ini" "$APPDATA_FOLDER/settings.ini" || fail "the uninstall took the player's settings"
echo "PASS: installed silently, started from the Start menu, uninstalled, the player's files kept"
