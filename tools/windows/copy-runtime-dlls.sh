#!/usr/bin/env bash
# Copies the DLLs that Windows programs need beside them: the cross-built
# libraries and the MinGW C++ runtime, followed from import to import.
# Windows' own DLLs are left out: they are on every Windows machine. The
# copies are stripped (Debian ships the C++ runtime DLL with its symbols,
# over 20 MB of them).
#
#   tools/windows/copy-runtime-dlls.sh DEPS_FOLDER DESTINATION PROGRAM.exe...
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 DEPS_FOLDER DESTINATION PROGRAM.exe..." >&2
    exit 2
fi
deps="$1"
destination="$2"
shift 2
compiler=x86_64-w64-mingw32-g++-posix
objdump=x86_64-w64-mingw32-objdump

# Where a DLL of ours is found, or nothing for one of Windows' own.
locate() {
    local name="$1" candidate
    if [ -e "$deps/bin/$name" ]; then
        echo "$deps/bin/$name"
        return
    fi
    candidate="$($compiler -print-file-name="$name")"
    if [ "$candidate" != "$name" ] && [ -e "$candidate" ]; then
        readlink -f "$candidate"
    fi
}

mkdir -p "$destination"
declare -A seen=()
pending=("$@")
while [ ${#pending[@]} -gt 0 ]; do
    file="${pending[0]}"
    pending=("${pending[@]:1}")
    while read -r name; do
        key="${name,,}"
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        found="$(locate "$name")"
        [ -z "$found" ] && continue
        if [ ! -e "$destination/$name" ] || [ "$found" -nt "$destination/$name" ]; then
            cp "$found" "$destination/$name"
            x86_64-w64-mingw32-strip --strip-unneeded "$destination/$name"
        fi
        pending+=("$found")
    done < <($objdump -p "$file" | awk '/DLL Name:/ { print $3 }')
done
