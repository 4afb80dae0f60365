#!/usr/bin/env bash
# A player whose folders have letters outside ASCII: the game unpacked into
# "Spiele José", the player's application data and Pictures folders under
# names in Cyrillic and Chinese. Under Wine in a virtual X display, the
# Windows game keeps a switch of the options and a screenshot in those
# folders, and the next start reads the switch and the high-score table back
# from there and saves a record into it.
#
# Run inside a virtual display, with WINEPREFIX set:
#   xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_folders_test.sh PACKAGE.zip NATIVE_BUILD
# NATIVE_BUILD is a Linux build folder of the game (for its data, the
# pictures compared, x11-close-window and show-scores).
ZIP="$(realpath "$1")"
source "$(dirname "$0")/wine_lib.sh" "$2"
: "${WINEPREFIX:?the Wine prefix to run in}"
export LANG=C.UTF-8

SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
PROFILE="$WINEPREFIX/drive_c/users/$(id -un)"
ROAMING_NAME='Ольга 張'
PICTURES_NAME='Изображения 圖片'
GAME_FOLDER="$WORK/Spiele José/Corvanel"
APPDATA_FOLDER="$PROFILE/$ROAMING_NAME/Corvanel"
PICTURES_FOLDER="$PROFILE/$PICTURES_NAME/Corvanel"

# Points the player's application data and Pictures folders at $1 and $2.
shell_folders()
{
    "$WINE" reg add "$SHELL_FOLDERS" /v AppData /t REG_EXPAND_SZ /d "$1" /f >/dev/null
    "$WINE" reg add "$SHELL_FOLDERS" /v 'My Pictures' /t REG_EXPAND_SZ /d "$2" /f >/dev/null
    "$WINESERVER" -w
}
# The player's folders go back to Wine's own whatever way the test ends.
restore_player_folders()
{
    shell_folders '%USERPROFILE%\AppData\Roaming' '%USERPROFILE%\Pictures' 2>/dev/null || true
    rm -rf "$PROFILE/$ROAMING_NAME" "$PROFILE/$PICTURES_NAME"
}
trap 'cleanup; restore_player_folders' EXIT

# From the intro to the menu; the menu's picture is left in $1.
to_the_menu()
{
    wait_for_intro "$WORK/intro.png"
    key space
    wait_for_screen "$1" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
}

mkdir -p "$(dirname "$GAME_FOLDER")" "$PROFILE/$ROAMING_NAME" "$PROFILE/$PICTURES_NAME"
unzip -q "$ZIP" -d "$WORK/unpacked"
mv "$WORK"/unpacked/* "$GAME_FOLDER"
shell_folders "%USERPROFILE%\\$ROAMING_NAME" "%USERPROFILE%\\$PICTURES_NAME"
# What Wine's own folders hold of the game (another test's files), to see
# that this one leaves them alone.
own_folders()
{
    find "$PROFILE/AppData/Roaming" "$PROFILE/Pictures" -ipath '*corvanel*' -printf '%p %s %T@\n' 2>/dev/null | sort
}
own_folders > "$WORK/own-folders-before.txt"

# First start: the shipped table copied, the music switched off, a
# screenshot.
launch_windows_game "$GAME_FOLDER/corvanel.exe"
to_the_menu "$WORK/menu.png"
[ -e "$APPDATA_FOLDER/scores.sco" ] || fail "the first start did not copy the shipped table into $APPDATA_FOLDER"
click 400 230                                    # the options
wait_for_screen "$WORK/options.png" "the options did not open" settled_away_from "$WORK/menu.png"
click 400 230                                    # music off
wait_for_screen "$WORK/options-off.png" "the music switch did not turn off" settled_away_from "$WORK/options.png"
key F12
deadline=$((SECONDS + STEP_TIMEOUT))
until [ -n "$(ls "$PICTURES_FOLDER" 2>/dev/null)" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
picture="$(ls "$PICTURES_FOLDER"/corvanel-*.png 2>/dev/null | head -n 1)"
[ -n "$picture" ] || fail "F12 saved no picture in $PICTURES_FOLDER"
[ "$(identify -format '%wx%h' "$picture")" = 800x600 ] || fail "the picture is not 800 x 600"
key Escape                                       # back to the menu
wait_for_screen "$WORK/menu-2.png" "Escape did not leave the options" settled_away_from "$WORK/options-off.png"
key Escape                                       # end the program
expect_exit_status 0
grep -qx 'music = off' "$APPDATA_FOLDER/settings.ini" || fail "the music switch is not in $APPDATA_FOLDER/settings.ini"

# Second start: the switch read back from there (the options show the
# music off as they were left), and a record put into the table kept
# there, which leaves room for the score of a game abandoned at once.
TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
scramble_table "${TABLE[@]}" > "$APPDATA_FOLDER/scores.sco"
launch_windows_game "$GAME_FOLDER/corvanel.exe"
to_the_menu "$WORK/menu-3.png"
click 400 230
wait_for_screen "$WORK/options-2.png" "the options did not open" settled_away_from "$WORK/menu-3.png"
! differs "$WORK/options-2.png" "$WORK/options-off.png" 0.01 || fail "the music switch was not read back at the next start"
key Escape
wait_for_screen "$WORK/menu-4.png" "Escape did not leave the options" settled_away_from "$WORK/options-2.png"
click 400 90                                     # a new game
wait_for_screen "$WORK/play.png" "the new game did not start" settled_away_from "$WORK/menu-4.png"
key Escape                                       # abandoned at once: the table
wait_for_screen "$WORK/entry.png" "Escape did not end the game" settled_away_from "$WORK/play.png"
previous="$WORK/entry.png"
type_name o l g a
key Return
wait_for_screen "$WORK/saved.png" "Enter did not keep the name" settled_away_from "$previous"
key Escape
wait_for_screen "$WORK/menu-5.png" "Escape did not leave the table" settled_away_from "$WORK/saved.png"
key Escape
expect_exit_status 0
"$BUILD/show-scores" "$APPDATA_FOLDER/scores.sco" > "$WORK/scores.txt"
cat "$WORK/scores.txt"
grep -q '^OLGA|' "$WORK/scores.txt" || fail "the record OLGA is not in $APPDATA_FOLDER/scores.sco"
grep -q '^ACE|70$' "$WORK/scores.txt" || fail "the table kept in $APPDATA_FOLDER was not the one the record went into"
cmp -s <(own_folders) "$WORK/own-folders-before.txt" ||
    fail "the game wrote into Wine's own AppData or Pictures folder instead of the player's"
echo "PASS: a record, a setting and a screenshot kept in folders named outside ASCII, and read back"
