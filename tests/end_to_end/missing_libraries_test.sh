#!/usr/bin/env bash
# The libraries the game can do without, each made absent in turn: an empty
# file is bound over the library's file in a mount namespace of the game's
# own, as if it had never been installed. The game starts, says once on
# standard error which library it goes without and what the player loses,
# and plays on: the menu, the other games (the system text) twice, F12, a
# game steered, and the way out. Started with every library there, it says
# nothing of the kind.
source "$(dirname "$0")/lib.sh"

# The libraries the build opens by name: one line each, its name and file.
LIBRARIES="$BUILD/optional-libraries.txt"
[ -s "$LIBRARIES" ] || fail "the build names no library it opens ($LIBRARIES)"
# Hiding a file takes a mount namespace: root's own, or a user namespace
# that maps the tester to root in it.
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --map-root-user --mount)
fi
: >"$WORK/empty"
MISSING_LINE='cannot be used \(.*\); the game plays on without '

library_file()
{
    awk -v name="$1" '$1 == name { print $2 }' "$LIBRARIES"
}

# Starts the game in the run folder with the file $1 hidden ("" hides none),
# with a sound device that writes its sound nowhere, so that the sounds and
# the music are played as on a player's machine.
launch_without()
{
    local hidden="$1"
    (
        cd "$WORK/run"
        if [ -z "$hidden" ]; then
            exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel"
        fi
        exec "${namespace[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' hide "$WORK/empty" "$hidden" \
            env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel"
    ) >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    wait_for_window
}

# The whole round: every step waited for on the screen, then the program
# ended from the menu.
play_round()
{
    local shots="$WORK/shots-$1"
    mkdir -p "$shots"
    wait_for_intro "$shots/intro.png"
    WINDOW="$(xdotool search --name '^Corvanel$' | head -n 1)"
    key space
    wait_for_screen "$shots/menu.png" "Space did not leave the intro" settled_away_from "$shots/intro.png"
    local round
    for round in 1 2; do
        click 400 440   # the other games, with their notes in the system text
        wait_for_screen "$shots/more-games-$round.png" "the other games did not open" settled_away_from "$shots/menu.png"
        key Escape
        wait_for_screen "$shots/menu-$round.png" "Escape did not leave the other games" \
            settled_away_from "$shots/more-games-$round.png"
    done
    key F12
    click 400 90        # a new game
    wait_for_screen "$shots/play.png" "the new game did not start" settled_away_from "$shots/menu-2.png"
    key Up
    wait_for_screen "$shots/moving.png" "the snake did not move" region_changed_from "$shots/play.png" 100x20+260+300
    key Escape
    wait_for_screen "$shots/table.png" "Escape did not leave the game" settled_away_from "$shots/moving.png"
    key Escape
    wait_for_screen "$shots/menu-again.png" "Escape did not leave the table" settled_away_from "$shots/table.png"
    key Escape
    expect_exit_status 0
}

# Each case: the library hidden, what the one line must name, and whether
# the tracks' renditions are taken away (so that a track is synthesised
# live). FluidSynth may come in with SDL2_mixer (Debian's links it), and
# then SDL2_mixer is the library missing, for want of FluidSynth's file.
cases=(
    "SDL2_mixer;SDL2_mixer cannot be used .*without sound and music\.$;renditions"
    "SDL2_image;SDL2_image cannot be used .*without screenshots and the window's icons\.$;renditions"
    "SDL2_ttf;SDL2_ttf cannot be used .*without the system text;renditions"
    "FluidSynth;(FluidSynth cannot be used .*without live synthesis|SDL2_mixer cannot be used \(.*libfluidsynth.*without sound and music\.$);no renditions"
)

cp -r "$BUILD/run" "$WORK/run"
launch_without ""
play_round every-library
if grep -E "$MISSING_LINE" "$WORK/game.log"; then
    fail "with every library there, the game says one is missing"
fi
echo "ok: with every library there, nothing is said missing"

for entry in "${cases[@]}"; do
    IFS=';' read -r name wanted music <<<"$entry"
    file="$(library_file "$name")"
    [ -n "$file" ] && [ -e "$file" ] || fail "the build names no file of $name"
    rm -rf "$WORK/run"
    cp -r "$BUILD/run" "$WORK/run"
    [ "$music" = renditions ] || rm -f "$WORK/run"/music/*.ogg
    launch_without "$file"
    play_round "$name"
    said="$(grep -E "$MISSING_LINE" "$WORK/game.log" || true)"
    if [ "$(grep -c . <<<"$said")" -ne 1 ] || ! grep -qE "$wanted" <<<"$said"; then
        cat "$WORK/game.log" >&2
        fail "without $name ($file) the game said, of missing libraries: '$said'"
    fi
    echo "ok: without $name: $said"
done
echo "PASS: the game plays on without each library it can do without, and says so once"
