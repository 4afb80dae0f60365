#!/usr/bin/env bash
# A record typed on the real keyboard: a game is started from the menu and
# ended with Escape, its score of 0 beats the first negative entry of a
# low table, a name is typed and confirmed with Enter, and the program is
# left with Escape. The score file is then checked byte for byte.
#
# Run inside a virtual display:
#   xvfb-run -a -s "-screen 0 800x600x24" bash tests/end_to_end/record_typed_test.sh build [shots]
source "$(dirname "$0")/lib.sh"

KEY=167 # 0xA7, the byte every character of the score file is XORed with
export LC_ALL=C

# Plain lines to the scrambled file: every byte XORed, CR LF after each line.
scramble_table()
{
    local line
    for line in "$@"; do
        printf '%s' "$line" | od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' |
            while read -r byte; do printf "\\$(printf '%03o' $((byte ^ KEY)))"; done
        printf '\r\n'
    done
}

TABLE=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "HAL|-10" "IVY|-20" "JON|-30")
EXPECTED=("ACE|70" "BEA|60" "CAL|50" "DOT|40" "EVE|30" "FAY|20" "GUS|10" "ZED|0" "HAL|-10" "IVY|-20")

cp -r "$BUILD/run" "$WORK/run"
scramble_table "${TABLE[@]}" > "$WORK/run/data/scores.sco"
scramble_table "${EXPECTED[@]}" > "$WORK/expected.sco"
(cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" >"$WORK/game.log" 2>&1) &
GAME_PID=$!
WINDOW="$(timeout 20 xdotool search --sync --name '^Corvanel$' | head -n 1)" || fail "the game's window did not appear"
sleep 1.5

# A player's presses: held a moment, and a pause before the next one.
key()
{
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.4
}

key space                                        # leave the intro
xdotool mousemove --window "$WINDOW" 400 90 click 1  # menu entry 0: a new game
sleep 1
key Escape                                       # abandon the game: the high-score table
screenshot "$WORK/entry.png"
for letter in z e d; do key "$letter"; done
screenshot "$WORK/typed.png"

# The red prompt under the table while the name is typed.
red="$(convert "$WORK/entry.png" -crop 300x20+240+558 +repage -fuzz 25% -fill white -opaque red \
       -fill black +opaque white -format '%[fx:mean]' info:)"
echo "share of red in the prompt's box: $red"
awk -v r="$red" 'BEGIN { exit !(r > 0.01) }' || fail "no prompt on the high-score screen"

key Return                                       # confirm and save
key Escape                                       # back to the menu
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
