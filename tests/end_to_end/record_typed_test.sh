#!/usr/bin/env bash
# A record typed on the real keyboard: a game is started from the menu and
# ended with Escape, its score of 0 beats the first negative entry of a
# low table, a name is typed and confirmed with Enter, and the program is
# left with Escape. The score file is then checked byte for byte.
#
# Run inside a virtual display:
#   xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash tests/end_to_end/record_typed_test.sh build [shots]
source "$(dirname "$0")/lib.sh"

export LC_ALL=C

TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "ZED|0" "HAL|-10" "IVY|-20")

cp -r "$BUILD/run" "$WORK/run"
scramble_table "${TABLE[@]}" > "$WORK/run/data/scores.sco"
scramble_table "${EXPECTED[@]}" > "$WORK/expected.sco"
launch_game
wait_for_intro "$WORK/intro.png"

key space                                        # leave the intro
wait_for_screen "$WORK/menu.png" "Space did not leave the intro" settled_away_from "$WORK/intro.png"
click 400 90                                     # menu entry 0: a new game
wait_for_screen "$WORK/play.png" "the new game did not start" settled_away_from "$WORK/menu.png"
key Escape                                       # abandon the game: the high-score table
wait_for_screen "$WORK/entry.png" "Escape did not end the game" settled_away_from "$WORK/play.png"
previous="$WORK/entry.png"
type_name z e d
cp "$previous" "$WORK/typed.png"

# The red prompt under the table while the name is typed.
red="$(convert "$WORK/entry.png" -crop 300x20+240+558 +repage -fuzz 25% -fill white -opaque red \
       -fill black +opaque white -format '%[fx:mean]' info:)"
echo "share of red in the prompt's box: $red"
awk -v r="$red" 'BEGIN { exit !(r > 0.01) }' || fail "no prompt on the high-score screen"

key Return                                       # confirm and save
wait_for_screen "$WORK/saved.png" "Enter did not confirm the name" settled_away_from "$WORK/typed.png"
key Escape                                       # back to the menu
wait_for_screen "$WORK/menu-again.png" "Escape did not leave the table" settled_away_from "$WORK/saved.png"
key Escape                                       # end the program
expect_exit_status 0

cmp "$WORK/run/data/scores.sco" "$WORK/expected.sco" || {
    od -c "$WORK/run/data/scores.sco" >&2
    fail "the saved table is not the expected one"
}
leftovers="$(find "$WORK/run/data" -type f -newer "$WORK/expected.sco" ! -name scores.sco)"
[ -z "$leftovers" ] || fail "the save left files behind: $leftovers"
# A second argument names a folder to keep the screenshots in.
if [ -n "${2:-}" ]; then cp "$WORK/entry.png" "$WORK/typed.png" "$2"/; fi
echo "PASS: a record typed on the keyboard is saved"
