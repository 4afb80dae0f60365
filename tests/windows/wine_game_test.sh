#!/usr/bin/env bash
# The Windows game as a player unpacks it from the zip, under Wine in a
# virtual X display: the intro shows pixel for pixel as the Linux game shows
# it, Space leads to the menu and the window's close button ends the game
# with status 0; the first start copies the shipped high-score table into
# %APPDATA%\Corvanel. A second start plays a game steered with the arrow
# keys, a record is typed and saved, and the table saved in %APPDATA% is
# read back by the Linux game's own score-file code.
#
# Run inside a virtual display, with WINEPREFIX set:
#   xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash tests/windows/wine_game_test.sh PACKAGE.zip NATIVE_BUILD
# NATIVE_BUILD is a Linux build folder of the game (for the Linux game, its
# data, x11-close-window and show-scores).
ZIP="$(realpath "$1")"
source "$(dirname "$0")/wine_lib.sh" "$2"
: "${WINEPREFIX:?the Wine prefix to run in}"
APPDATA_FOLDER="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Corvanel"
export LC_ALL=C

# The screenshot $2 has every pixel of the screenshot $1.
same_pixels_as()
{
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

unzip -q "$ZIP" -d "$WORK/unpacked"
mv "$WORK"/unpacked/* "$WORK/Corvanel"
rm -rf "$APPDATA_FOLDER"

# The Linux game's intro, for comparison.
start_game
linux_intro="$WORK/linux-intro.png"
cp "$WORK/intro.png" "$linux_intro"
"$BUILD/x11-close-window" Corvanel
expect_exit_status 0

# First start: the intro, the menu, the close button.
launch_windows_game "$WORK/Corvanel/corvanel.exe"
wait_for_intro "$WORK/intro.png"
wait_for_screen "$WORK/intro.png" "the intro is not the Linux game's, pixel for pixel" same_pixels_as "$linux_intro"
echo "the intro under Wine is the Linux game's, pixel for pixel"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
"$BUILD/x11-close-window" Corvanel
expect_exit_status 0
cmp "$APPDATA_FOLDER/scores.sco" "$WORK/Corvanel/data/scores.sco" ||
    fail "the first start did not copy the shipped table into %APPDATA%\\Corvanel"

# Second start: a game, a record, the table read back on Linux.
TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
scramble_table "${TABLE[@]}" > "$APPDATA_FOLDER/scores.sco"
launch_windows_game "$WORK/Corvanel/corvanel.exe"
wait_for_intro "$WORK/intro.png"
key space
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
click 400 90                                     # menu entry 0: a new game
wait_for_screen "$WORK/play.png" "the new game did not start" settled_away_from "$WORK/menu.png"
# The snake is steered up, then left, and the game plays on.
previous="$WORK/play.png"
for arrow in Up Left; do
    key "$arrow"
    wait_for_screen "$WORK/steered-$arrow.png" "the snake did not move after $arrow" changed_from "$previous"
    previous="$WORK/steered-$arrow.png"
done
key Escape                                       # abandon the game: the high-score table
wait_for_screen "$WORK/entry.png" "Escape did not end the game" settled_away_from "$previous"
previous="$WORK/entry.png"
type_name w i n
key Return                                       # confirm and save
wait_for_screen "$WORK/saved.png" "Enter did not confirm the name" settled_away_from "$previous"
key Escape                                       # back to the menu
wait_for_screen "$WORK/menu-again.png" "Escape did not leave the table" settled_away_from "$WORK/saved.png"
key Escape                                       # end the program
expect_exit_status 0

"$BUILD/show-scores" "$APPDATA_FOLDER/scores.sco" > "$WORK/scores.txt"
cat "$WORK/scores.txt"
# The score of the abandoned game depends on what the snake ate while it
# was steered; it stands in its place by score, the rest of the table as it was.
score="$(sed -n 's/^WIN|//p' "$WORK/scores.txt")"
[ -n "$score" ] || fail "the record WIN is not in the saved table"
{ printf '%s\n' "${TABLE[@]}" "WIN|$score" | sort -t'|' -k2,2nr | head -n 10; } > "$WORK/expected.txt"
cmp -s <(sort -t'|' -k2,2nr "$WORK/scores.txt") "$WORK/expected.txt" ||
    fail "the saved table is not the old one with the record in its place"
[ -z "$(find "$APPDATA_FOLDER" -type f ! -name scores.sco)" ] || fail "the save left files behind"
echo "PASS: the Windows game under Wine: intro, menu, a game, a record saved in %APPDATA% and read back on Linux"
