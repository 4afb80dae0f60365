#!/usr/bin/env bash
# Prints the lines of code (.cpp and .h) of the platform layer against those
# of the game's own folders, which the layer is to stay thinner than: SDL's
# and the system's way of doing things belongs in platform/, what the game
# does in its folders above it.
#
#   tools/count-lines.sh [SOURCE_FOLDER]     (default: the tree this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

lines()
{
    find "$@" \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | xargs -0 cat | wc -l
}

game_folders=(app core game screens scores maps)
platform="$(lines platform)"
game="$(lines "${game_folders[@]}")"
detail=""
for folder in "${game_folders[@]}"; do
    detail+="${detail:+, }$folder $(lines "$folder")"
done
if [ "$platform" -lt "$game" ]; then
    verdict="thinner than the game"
else
    verdict="NOT thinner than the game"
fi
echo "lines of .cpp and .h: platform/ $platform against the game's own folders $game ($detail): $verdict"
