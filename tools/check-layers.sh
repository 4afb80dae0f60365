#!/usr/bin/env bash
# Checks that every #include of the game keeps to the layers of the README's
# layout table, and lists every one that does not:
#
#   platform/                  platform/ only (and the system's and SDL's headers)
#   maps/                      maps/ and platform/ (its SDL-free text files: the
#                              library links only those, so that nothing else builds)
#   core/                      core/ and platform/
#   screens/, game/, scores/   core/, platform/, maps/ and one another
#   app/                       anything of the game
#
# Outside platform/ no file of the game includes an SDL header. tools/,
# tests/, bench/ and fuzz/ may include anything.
#
#   tools/check-layers.sh [SOURCE_FOLDER]     (default: the tree this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

allowed_for() {
    case "$1" in
    platform) echo "platform" ;;
    maps) echo "maps platform" ;;
    core) echo "core platform" ;;
    screens | game | scores) echo "screens game scores core platform maps" ;;
    app) echo "app screens game scores core platform maps" ;;
    esac
}

offences=0
for layer in platform maps core screens game scores app; do
    allowed="$(allowed_for "$layer")"
    while IFS= read -r file; do
        # "path:line:text" for every include line of the file.
        while IFS=: read -r line text; do
            if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                included="${BASH_REMATCH[1]}"
                # An include without a folder names a file beside the includer.
                if [[ "$included" == */* ]]; then
                    folder="${included%%/*}"
                else
                    folder="$layer"
                fi
                if [[ " $allowed " != *" $folder "* ]]; then
                    echo "$file:$line: includes \"$included\"; $layer/ may include only: $allowed"
                    offences=$((offences + 1))
                fi
            elif [[ "$layer" != platform && "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL[^\>]*)\> ]]; then
                echo "$file:$line: includes <${BASH_REMATCH[1]}>; only platform/ includes SDL"
                offences=$((offences + 1))
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ "$offences" -gt 0 ]; then
    echo "check-layers: $offences include(s) cross the layers (see the layout table in README.md)"
    exit 1
fi
echo "check-layers: every include keeps to its layer"
