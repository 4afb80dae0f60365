#!/usr/bin/env bash
# The installed Debian package played as a new player plays it: the game is
# started from /usr/games/corvanel with no settings or scores of the
# player's yet, the music is switched off, a game is started and ended, a
# record is typed and saved. Then the package is removed and purged, and
# the player's scores and settings are still there. Run by
# tools/package-test.sh in a virtual display, after installing the
# package; the build folder (for the pictures to compare with) is the first
# argument. Not one of the end-to-end tests run_all.sh runs: it needs the
# package installed.
source "$(dirname "$0")/lib.sh"

# Installing and removing need root: sudo for anyone else.
as_root()
{
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

GAME=/usr/games/corvanel
SHIPPED=/usr/share/games/corvanel
PLAYER="$HOME/.local/share/corvanel"
SETTINGS="$HOME/.config/corvanel/settings.ini"
# The player's own folders where a desktop puts them: nothing set.
unset XDG_CONFIG_HOME XDG_DATA_HOME

[ -x "$GAME" ] || fail "$GAME is not installed"
zcat /usr/share/man/man6/corvanel.6.gz > "$WORK/corvanel.6" || fail "no manual page for corvanel"
grep -qF 'data\-dir' "$WORK/corvanel.6" || fail "the manual page does not tell of --data-dir"
[ "$("$GAME" --version | head -n 1)" = "corvanel $(dpkg-query -W -f '${Version}' corvanel)" ] ||
    fail "the installed game's version is not the package's"

play_installed()
{
    (cd "$WORK" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$GAME" >"$WORK/game.log" 2>&1) &
    GAME_PID=$!
    wait_for_window
}

# The first start: the player's table is copied from the shipped one.
play_installed
wait_for_intro "$WORK/intro.png"
# The window's class is the one the desktop entry names, so that a desktop
# shows the running game under the entry's name and icon.
wm_class="$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.example.corvanel.desktop)"
[ -n "$wm_class" ] && xprop -id "$WINDOW" WM_CLASS | grep -qF "\"$wm_class\"" ||
    fail "the window's class ($(xprop -id "$WINDOW" WM_CLASS)) is not the desktop entry's '$wm_class'"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
key Escape
expect_exit_status 0
cmp "$PLAYER/data/scores.sco" "$SHIPPED/data/scores.sco" || fail "the first start did not copy the table"
[ ! -e "$SETTINGS" ] || fail "settings were written though none changed"

# A low table, so that the game about to be played makes a record.
TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "ZED|0" "HAL|-10" "IVY|-20")
scramble_table "${TABLE[@]}" > "$PLAYER/data/scores.sco"
scramble_table "${EXPECTED[@]}" > "$WORK/expected.sco"

play_installed
wait_for_intro "$WORK/intro-2.png"
key space
wait_for_screen "$WORK/menu-2.png" "Space did not leave the intro" settled_away_from "$WORK/intro-2.png"
click 400 230                                    # the options
wait_for_screen "$WORK/options.png" "the options did not open" settled_away_from "$WORK/menu-2.png"
click 400 230                                    # music off
wait_for_screen "$WORK/options-off.png" "the music switch did not turn off" settled_away_from "$WORK/options.png"
key Escape
wait_for_screen "$WORK/menu-3.png" "Escape did not leave the options" settled_away_from "$WORK/options-off.png"
click 400 90                                     # a new game
wait_for_screen "$WORK/play.png" "the new game did not start" settled_away_from "$WORK/menu-3.png"
key Escape                                       # end it: the high-score table
wait_for_screen "$WORK/entry.png" "Escape did not end the game" settled_away_from "$WORK/play.png"
previous="$WORK/entry.png"
type_name z e d
key Return                                       # save the record
wait_for_screen "$WORK/saved.png" "Enter did not save the name" settled_away_from "$previous"
key Escape
wait_for_screen "$WORK/menu-4.png" "Escape did not leave the table" settled_away_from "$WORK/saved.png"
key Escape
expect_exit_status 0
cmp "$PLAYER/data/scores.sco" "$WORK/expected.sco" || fail "the record was not saved in the player's table"
grep -qx 'music = off' "$SETTINGS" || fail "the music switch was not kept"
grep -qx 'sound = on' "$SETTINGS" || fail "the sound switch was not kept"

echo "-- removing and purging the package"
cp "$SETTINGS" "$WORK/settings-before"
as_root apt-get remove -y corvanel >/dev/null
[ ! -e "$GAME" ] || fail "$GAME outlived the removal"
# Purged too (dpkg, since apt forgets a package that left no configuration).
as_root dpkg --purge corvanel >/dev/null
! dpkg -s corvanel >/dev/null 2>&1 || fail "the package is still known after the purge"
[ ! -e "$SHIPPED" ] || fail "$SHIPPED outlived the purge"
cmp "$PLAYER/data/scores.sco" "$WORK/expected.sco" || fail "the player's scores did not survive the removal"
cmp "$SETTINGS" "$WORK/settings-before" || fail "the player's settings did not survive the removal"
echo "PASS: the package installs, plays from /usr/games, and leaves the player's scores and settings behind"
