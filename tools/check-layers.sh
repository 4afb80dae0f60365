#!/usr/bin/env bash
# Checks that every #include of the game keeps to the layers of the README's
# layout table, and lists every one that does not:
#
#   base/                      base/ only: the small helpers everything may use
#   music/                     music/ and base/
#   files/                     files/ and base/: the files on disk, without SDL
#   formats/                   formats/ and base/: file formats on bytes alone
#   platform/                  platform/, files/, formats/, music/ and base/
#                              (and the system's, SDL's, FluidSynth's,
#                              xxHash's and Xlib's headers)
#   music_engine/              music_engine/, platform/, files/, formats/,
#                              music/ and base/ (and the same headers as
#                              platform/)
#   maps/                      maps/, files/ and base/: no SDL
#   core/                      core/, music_engine/, platform/, files/,
#                              formats/, music/ and base/
#   screens/, game/, scores/   each itself, core/, music_engine/, platform/,
#                              files/, formats/, music/, base/ and
#                              maps/, side by side: none of the three includes
#                              another, so no include circle can form among them
#                              (a screen asks the shell for a hand-over)
#   app/                       anything of the game
#
# The system's own headers keep to their places too: SDL, FluidSynth, xxHash
# and Xlib are included in platform/ and music_engine/ only; the POSIX
# headers (<unistd.h>, <sys/...> and the like) only in the files of the
# POSIX side (ending _posix) of platform/, files/ and music_engine/, where
# the Windows side may use the C runtime's <fcntl.h> and <sys/stat.h> as
# well; Windows' headers only in their files of the Windows side (ending
# _windows); emscripten's only in the files of the browser's page (ending
# _web) of those folders; and <ini.h> only where the settings file
# is read (core/settings_file.cpp). tools/, tests/, bench/ and fuzz/ may
# include anything.
#
#   tools/check-layers.sh [SOURCE_FOLDER]     (default: the tree this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

layers="base music files formats platform music_engine maps core screens game scores app"

# Every include line of the game's folders, as "file:line:text", checked in
# one pass: a loop of the shell over every line took seconds.
existing=()
for layer in $layers; do
    [ -d "$layer" ] && existing+=("$layer")
done
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "${existing[@]}" | LC_ALL=C sort |
    awk '
    function allowed_for(layer) {
        if (layer == "base") return "base"
        if (layer == "music") return "music base"
        if (layer == "files") return "files base"
        if (layer == "formats") return "formats base"
        if (layer == "platform") return "platform files formats music base"
        if (layer == "music_engine") return "music_engine platform files formats music base"
        if (layer == "maps") return "maps files base"
        if (layer == "core") return "core music_engine platform files formats music base"
        if (layer == "screens" || layer == "game" || layer == "scores") return layer " core music_engine platform files formats music base maps"
        if (layer == "app") return "app screens game scores core music_engine platform files formats music base maps"
        return ""
    }
    # The folders with a POSIX side and a Windows side.
    function system_side(layer) { return layer == "platform" || layer == "files" || layer == "music_engine" }
    # The headers only the POSIX side includes.
    function posix_header(h) {
        return h ~ /^(unistd|pwd|grp|dirent|poll|pthread|termios|dlfcn|fcntl|malloc|spawn|syslog|sched|semaphore|strings|libgen|glob|fnmatch|wordexp)\.h$/ ||
               h ~ /^(sys|netinet|arpa)\//
    }
    # The C runtime headers that the Windows side of platform/ has as well.
    function windows_runtime_header(h) { return h ~ /^(fcntl\.h|sys\/stat\.h|sys\/types\.h)$/ }
    function windows_header(h) {
        return tolower(h) ~ /^(windows|winsock2|ws2tcpip|shlobj|shellapi|knownfolders|mmsystem|io|direct|process|objbase|combaseapi)\.h$/
    }
    function offence(text) { print text; offences++ }
    {
        first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
        second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
        layer = file; sub(/\/.*/, "", layer)
        name = file; sub(/.*\//, "", name); sub(/\.[^.]*$/, "", name)
        allowed = allowed_for(layer)
        if (match(text, /"[^"]+"/)) {
            included = substr(text, RSTART + 1, RLENGTH - 2)
            # An include without a folder names a file beside the includer.
            folder = included ~ /\// ? included : layer
            sub(/\/.*/, "", folder)
            if (index(" " allowed " ", " " folder " ") == 0)
                offence(file ":" line ": includes \"" included "\"; " layer "/ may include only: " allowed)
        } else if (match(text, /<[^>]+>/)) {
            header = substr(text, RSTART + 1, RLENGTH - 2)
            if (header ~ /^(SDL|fluidsynth|xxhash|X11\/)/) {
                if (layer != "platform" && layer != "music_engine")
                    offence(file ":" line ": includes <" header ">; only platform/ and music_engine/ include SDL, FluidSynth, xxHash and Xlib")
            } else if (header == "ini.h") {
                if (file != "core/settings_file.cpp")
                    offence(file ":" line ": includes <ini.h>; only core/settings_file.cpp reads the settings file")
            } else if (posix_header(header)) {
                if (!system_side(layer) || (name !~ /_posix$/ && !(name ~ /_windows$/ && windows_runtime_header(header))))
                    offence(file ":" line ": includes <" header ">; only files of the POSIX side (_posix) of platform/, files/ and music_engine/ include POSIX headers")
            } else if (windows_header(header)) {
                if (!system_side(layer) || name !~ /_windows$/)
                    offence(file ":" line ": includes <" header ">; only files of the Windows side (_windows) of platform/, files/ and music_engine/ include Windows\047 headers")
            } else if (header ~ /^emscripten(\.h$|\/)/) {
                if (!system_side(layer) || name !~ /_web$/)
                    offence(file ":" line ": includes <" header ">; only files of the browser\047s page (_web) of platform/, files/ and music_engine/ include emscripten\047s headers")
            }
        }
    }
    END {
        if (offences > 0) {
            print "check-layers: " offences " include(s) cross the layers (see the layout table in README.md)"
            exit 1
        }
        print "check-layers: every include keeps to its layer"
    }'
