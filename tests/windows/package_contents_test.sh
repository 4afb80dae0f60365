#!/usr/bin/env bash
# The Windows zip holds all a player needs: corvanel.exe, every DLL it
# imports (followed from DLL to DLL) that is not one of Windows' own, the
# game data, the readme and the licence. Windows' own DLLs are those Wine
# provides in its system folder.
#
#   tests/windows/package_contents_test.sh PACKAGE.zip WINE_PREFIX RUN_FOLDER
#
# RUN_FOLDER is the game data the build wrote (the build folder's run/).
set -euo pipefail

zip="$1"
system32="$2/drive_c/windows/system32"
run_dir="$3"
[ -d "$system32" ] || { echo "FAIL: no Wine system folder in $2" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

unzip -q "$zip" -d "$work"
# CPack puts everything in one top folder named after the package.
top="$(find "$work" -mindepth 1 -maxdepth 1 -type d)"
[ "$(echo "$top" | wc -l)" -eq 1 ] || { echo "FAIL: the zip has no single top folder" >&2; exit 1; }
listing="$(cd "$top" && find . -type f | sed 's|^\./||' | sort)"

has() { grep -qixF "$1" <<< "$listing"; }

for file in corvanel.exe readme.txt COPYING.txt data/help.dat data/scores.sco; do
    has "$file" || fail "$file is missing"
done
for folder in images sounds music levels; do
    grep -q "^$folder/." <<< "$listing" || fail "the $folder folder is missing or empty"
done
# Every picture, sound, track and level map the build wrote is there.
for file in $(cd "$run_dir" && find images sounds music levels -type f | sort); do
    has "$file" || fail "$file of the game data is missing"
done

# The imports, from the program down through every DLL shipped with it.
declare -A seen=()
pending=("$top/corvanel.exe")
shipped=0
while [ ${#pending[@]} -gt 0 ]; do
    file="${pending[0]}"
    pending=("${pending[@]:1}")
    while read -r name; do
        key="${name,,}"
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        in_zip="$(find "$top" -maxdepth 1 -iname "$name" | head -n 1)"
        if [ -n "$in_zip" ]; then
            shipped=$((shipped + 1))
            pending+=("$in_zip")
        elif [ -z "$(find "$system32" -maxdepth 1 -iname "$name" | head -n 1)" ]; then
            fail "$(basename "$file") imports $name, which is neither in the zip nor one of Windows' own"
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ { print $3 }')
done
echo "corvanel.exe and its DLLs import $((${#seen[@]})) DLLs, $shipped of them shipped in the zip"
for dll in SDL2.dll SDL2_mixer.dll SDL2_ttf.dll SDL2_image.dll; do
    has "$dll" || fail "$dll is missing"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the zip holds the program, its DLLs, the game data, the readme and the licence"
