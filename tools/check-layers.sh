#!/usr/bin/env bash
# Checks that every #include of the game keeps to the layers of the README's
# layout table, and lists every one that does not:
#
#   base/                      base/ only: the small helpers everything may use
#   music/                     music/ and base/
#   platform/                  platform/, music/ and base/ (and the system's,
#                              SDL's, FluidSynth's and xxHash's headers)
#   maps/                      maps/, base/ and platform/ (its SDL-free files:
#                              the library links only those, so that nothing else builds)
#   core/                      core/, platform/, music/ and base/
#   screens/, game/, scores/   each itself, core/, platform/, music/, base/ and
#                              maps/, side by side: none of the three includes
#                              another, so no include circle can form among them
#                              (a screen asks the shell for a hand-over)
#   app/                       anything of the game
#
# The system's own headers keep to their places too: SDL, FluidSynth and
# xxHash are included in platform/ only; the POSIX headers (<unistd.h>,
# <sys/...> and the like) only in platform/ files of the POSIX side (ending
# _posix), where the Windows side may use the C runtime's <fcntl.h> and
# <sys/stat.h> as well; Windows' headers only in platform/ files of the
# Windows side (ending _windows); and <ini.h> only where the settings file
# is read (core/settings_file.cpp). tools/, tests/, bench/ and fuzz/ may
# include anything.
#
#   tools/check-layers.sh [SOURCE_FOLDER]     (default: the tree this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

layers="base music platform maps core screens game scores app"

allowed_for() {
    case "$1" in
    base) echo "base" ;;
    music) echo "music base" ;;
    platform) echo "platform music base" ;;
    maps) echo "maps base platform" ;;
    core) echo "core platform music base" ;;
    screens | game | scores) echo "$1 core platform music base maps" ;;
    app) echo "app screens game scores core platform music base maps" ;;
    esac
}

# The headers only the POSIX side of platform/ includes.
posix_header() {
    case "$1" in
    unistd.h | pwd.h | grp.h | dirent.h | poll.h | pthread.h | termios.h | dlfcn.h | fcntl.h | malloc.h | \
        spawn.h | syslog.h | sched.h | semaphore.h | strings.h | libgen.h | glob.h | fnmatch.h | wordexp.h | \
        sys/* | netinet/* | arpa/*) return 0 ;;
    esac
    return 1
}

# The C runtime's headers that the Windows side of platform/ has as well.
windows_runtime_header() {
    case "$1" in
    fcntl.h | sys/stat.h | sys/types.h) return 0 ;;
    esac
    return 1
}

windows_header() {
    case "${1,,}" in
    windows.h | winsock2.h | ws2tcpip.h | shlobj.h | shellapi.h | knownfolders.h | mmsystem.h | io.h | \
        direct.h | process.h | objbase.h | combaseapi.h) return 0 ;;
    esac
    return 1
}

offences=0
offence() {
    echo "$1"
    offences=$((offences + 1))
}

for layer in $layers; do
    allowed="$(allowed_for "$layer")"
    [ -d "$layer" ] || continue
    while IFS= read -r file; do
        name="${file##*/}"
        name="${name%.*}"
        # "line:text" for every include line of the file.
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
                    offence "$file:$line: includes \"$included\"; $layer/ may include only: $allowed"
                fi
            elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
                header="${BASH_REMATCH[1]}"
                if [[ "$header" == SDL* || "$header" == fluidsynth* || "$header" == xxhash* ]]; then
                    [ "$layer" = platform ] ||
                        offence "$file:$line: includes <$header>; only platform/ includes SDL, FluidSynth and xxHash"
                elif [ "$header" = ini.h ]; then
                    [ "$file" = core/settings_file.cpp ] ||
                        offence "$file:$line: includes <ini.h>; only core/settings_file.cpp reads the settings file"
                elif posix_header "$header"; then
                    if [[ "$layer" != platform || ("$name" != *_posix && ! ("$name" == *_windows && $(windows_runtime_header "$header" && echo y) == y)) ]]; then
                        offence "$file:$line: includes <$header>; only platform/ files of the POSIX side (_posix) include POSIX headers"
                    fi
                elif windows_header "$header"; then
                    [[ "$layer" == platform && "$name" == *_windows ]] ||
                        offence "$file:$line: includes <$header>; only platform/ files of the Windows side (_windows) include Windows' headers"
                fi
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ "$offences" -gt 0 ]; then
    echo "check-layers: $offences include(s) cross the layers (see the layout table in README.md)"
    exit 1
fi
echo "check-layers: every include keeps to its layer"
