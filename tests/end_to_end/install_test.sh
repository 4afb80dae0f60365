#!/usr/bin/env bash
# The game installed under a prefix like a desktop game: the launcher runs it
# in the player's own copy of the data under $XDG_DATA_HOME/corvanel, made
# on the first start, and never overwrites the player's score table.
source "$(dirname "$0")/lib.sh"

PREFIX="$WORK/prefix"
export XDG_DATA_HOME="$WORK/xdg"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for file in bin/corvanel share/applications/org.example.corvanel.desktop share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/corvanel.png \
            share/metainfo/org.example.corvanel.metainfo.xml share/man/man6/corvanel.6.gz share/doc/corvanel/copyright \
            share/corvanel/images/font.bmp share/corvanel/data/help.dat share/corvanel/data/scores.sco \
            share/corvanel/levels/04.txt share/corvanel/levels/50.txt; do
    [ -e "$PREFIX/$file" ] || fail "$file is not installed"
done
grep -q '^Exec=corvanel$' "$PREFIX/share/applications/org.example.corvanel.desktop" || fail "the desktop entry does not start the game"
version="$("$PREFIX/bin/corvanel" --version)" || fail "the installed game does not answer --version"
[[ "$version" =~ ^corvanel\ [0-9]+\.[0-9]+ ]] || fail "the installed game answers --version with '$version'"

run_installed_game()
{
    "$PREFIX/bin/corvanel" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    wait_for_window
    wait_for_screen "$WORK/installed.png" "the installed game does not show its intro" \
        looks_like "$BUILD/run/images/intro.bmp"
    "$BUILD/x11-close-window" Corvanel
    expect_exit_status 0
}

run_installed_game
PLAYER="$XDG_DATA_HOME/corvanel"
cmp "$PLAYER/data/scores.sco" "$PREFIX/share/corvanel/data/scores.sco" || fail "the first start did not copy the table"
difference="$(picture_difference "$WORK/installed.png" "$BUILD/run/images/intro.bmp")"
awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || fail "the installed game does not show its intro"

# The player's table survives later starts and a reinstall.
printf 'the player s own table\r\n' > "$PLAYER/data/scores.sco"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
run_installed_game
[ "$(cat "$PLAYER/data/scores.sco")" = "$(printf 'the player s own table\r\n')" ] || fail "the player's table was overwritten"
echo "PASS: installed, started in the player's folder, table kept"
