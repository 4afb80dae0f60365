#!/usr/bin/env bash
# Builds the libraries the browser build of Corvanel links, as static
# WebAssembly libraries, from Debian's own source packages, with Debian's
# emscripten.
#
#   tools/web/build-deps.sh [BUILD_FOLDER]
#   tools/web/build-deps.sh --tools    only installs the tools it needs
#
# Everything goes into BUILD_FOLDER (build-web by default): the libraries
# into deps/ (headers in deps/include, archives in deps/lib, CMake and
# pkg-config files beside them), the sources and their builds into
# deps-work/. deps/versions.txt lists, for each library, the Debian source
# package, the release it came from and the version built.
#
# The sources are fetched as the Windows build fetches them (see
# tools/debian-source-builds.sh): through deb-src twins of the machine's own
# Debian entries in a private apt configuration under deps-work/apt, from
# the next Debian release when the machine's no longer serves a source. A
# library is built once per source version, recipe and emscripten version:
# a rerun skips what is already there.
#
# Debian's emscripten comes with its system libraries prebuilt and a cache it
# may not write to, and its own ports of SDL and the rest would be downloaded
# when first used, which cannot be done here: every library the page needs
# beyond libc is built below, and none of emscripten's ports is asked for.
#
# Under emscripten every configure check links a small program, which makes
# SDL2's configure take many minutes; its results are kept in
# tools/web/sdl2-checks.cmake and handed to CMake ahead of the configure. With
# CORVANEL_WEB_FRESH_CHECKS=1 SDL2 is configured without them, and the
# results of that configure are written to deps-work/sdl2-checks.cmake, to be
# compared with the kept file and to replace it after an update of SDL2 or
# emscripten.
set -euo pipefail

tools_only=false
if [ "${1:-}" = --tools ]; then
    tools_only=true
    shift
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)"
deps="$out/deps"
work="$out/deps-work"
apt_dir="$work/apt"
next_apt_dir="$work/apt-next"
checks="$root/tools/web/sdl2-checks.cmake"
ogg_types="$root/tools/web/libogg-types.cmake"
jobs="$(nproc)"

# The JavaScript half of emscripten needs Debian's node modules (acorn and
# the rest), which a node from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs

# shellcheck source=tools/debian-source-builds.sh
. "$root/tools/debian-source-builds.sh"

# --- Tools -----------------------------------------------------------------

# The compiler and what it runs on, the build tools, apt-get source's own
# needs, the font the floor page writes with (the game's system font), and
# the headless browser and its driver's protocol library for the page's
# tests and measurements.
install_tools() {
    install_packages emscripten nodejs binaryen cmake ninja-build make dpkg-dev xz-utils \
        fonts-dejavu-core python3 python3-websockets chromium
}

# --- Building ----------------------------------------------------------------

emscripten_version() {
    echo "emscripten $(emcc -dumpversion)"
}

# Every library is rebuilt with a new emscripten or a change in the way all
# are configured; SDL2 and libogg also when the checks' results handed to
# their configure change.
recipe_inputs() {
    emscripten_version
    declare -f cmake_web
    case "$1" in
        sdl2)
            if [ "${CORVANEL_WEB_FRESH_CHECKS:-0}" = 1 ]; then
                echo "without the kept checks"
            else
                cat "$checks"
            fi
            ;;
        libogg) cat "$ogg_types" ;;
    esac
}

# Configures with emscripten's CMake toolchain (emcmake), builds and installs
# into deps/. CMake looks for the libraries built before in deps/ only.
cmake_web() {
    local source="$1" build_dir="$2"
    shift 2
    logged "$build_dir/configure.log" emcmake cmake -S "$source" -B "$build_dir" -G Ninja \
        -DCMAKE_INSTALL_PREFIX="$deps" \
        -DCMAKE_PREFIX_PATH="$deps" \
        -DCMAKE_FIND_ROOT_PATH="$deps" \
        -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@"
    logged "$build_dir/build.log" cmake --build "$build_dir" -j "$jobs"
    logged "$build_dir/install.log" cmake --install "$build_dir"
}

# The page has no threads (they would need a cross-origin isolated page), no
# shared objects to open and no CPU to ask about: SDL runs its audio from the
# browser's audio callback, reads the pads through the Gamepad API and draws
# into the page's canvas.
build_sdl2() {
    local cache=()
    if [ "${CORVANEL_WEB_FRESH_CHECKS:-0}" = 1 ]; then
        log "   configuring SDL2 without the kept check results: this takes many minutes"
    else
        cache=(-C "$checks")
    fi
    cmake_web "$1" "$2" "${cache[@]}" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF
    if [ "${CORVANEL_WEB_FRESH_CHECKS:-0}" = 1 ]; then
        write_check_results "$2/CMakeCache.txt" "$1" > "$work/sdl2-checks.cmake"
        log "   the check results are in $work/sdl2-checks.cmake (kept: $checks)"
    fi
}

# The results of a configure's checks in CMakeCache.txt $1 (of the sources in
# $2), as a file of cache entries for cmake -C: the entries CMake's check
# modules leave (HAVE_..., LIBC_IS_GLIBC, STDC_HEADERS), whose presence makes
# the next configure skip those checks; CMake's and SDL's own bookkeeping is
# left out.
write_check_results() {
    local version="${source_version:-}"
    printf '%s\n' "# The results of SDL2's configure checks under $(emscripten_version)," \
        "# SDL2 $version from Debian. Passed to CMake with -C by tools/web/build-deps.sh," \
        "# so that its configure takes seconds instead of many minutes; made again with" \
        "# CORVANEL_WEB_FRESH_CHECKS=1 tools/web/build-deps.sh (see there)."
    awk -F'[:=]' '
        /^#/ || /^\/\// || NF < 3 { next }
        $2 == "INTERNAL" && $1 !~ /^(CMAKE_|_|SDL|FIND_PACKAGE_MESSAGE_DETAILS_)/ && $1 !~ /-ADVANCED$/ {
            value = $0; sub(/^[^=]*=/, "", value)
            printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", $1, value
        }' "$1" | sort
}

# libogg's configure asks the sizes of the integer types by compiling
# programs it cannot read the sizes back from under emscripten: they are
# given instead (WebAssembly's 32-bit ILP32 model).
build_libogg() {
    cmake_web "$1" "$2" -C "$ogg_types" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_libvorbis() {
    cmake_web "$1" "$2" -DBUILD_TESTING=OFF
}

# WAV for the sound effects and Ogg Vorbis, through libvorbisfile, for the
# tracks' renditions: the page plays no MIDI, and no other format. The
# mixer would open libvorbisfile at run time unless told otherwise, and a
# page cannot open libraries.
build_sdl2_mixer() {
    cmake_web "$1" "$2" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
}

# TrueType outlines only: the game's system text needs no compressed or
# bitmap fonts.
build_freetype() {
    cmake_web "$1" "$2" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# HarfBuzz shapes the text as Debian's own font library does, so that a line
# of system text comes out with the desktop game's glyph spacing, pixel for
# pixel (as in the Windows build).
build_harfbuzz() {
    cmake_web "$1" "$2" \
        -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
        -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF
}

build_sdl2_ttf() {
    cmake_web "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# The frame hash (XXH3): the same code as Debian's libxxhash, so the page
# hashes frames exactly as the Linux and Windows programs do.
build_xxhash() {
    cmake_web "$1/cmake_unofficial" "$2" -DXXHASH_BUILD_XXHSUM=OFF
}

# The settings file's reader: one C file, built as Debian builds it (its
# default limits), as a static library with a pkg-config file. Its version
# is Debian's upstream version (the build files of some releases still name
# the one before).
build_inih() {
    local version="${source_version#*:}"
    version="${version%-*}"
    logged "$2/build.log" emcc -O2 -c "$1/ini.c" -o "$2/ini.o"
    logged "$2/archive.log" emar rcs "$deps/lib/libinih.a" "$2/ini.o"
    mkdir -p "$deps/include" "$deps/lib/pkgconfig"
    cp "$1/ini.h" "$deps/include/"
    printf '%s\n' "prefix=$deps" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
        'Name: inih' 'Description: simple .INI file parser' "Version: ${version:-0}" \
        'Libs: -L${libdir} -linih' 'Cflags: -I${includedir}' > "$deps/lib/pkgconfig/inih.pc"
}

# --- Main ----------------------------------------------------------------------

install_tools
$tools_only && exit 0
setup_apt_sources
mkdir -p "$deps" "$work"
started=$SECONDS

build sdl2 libsdl2
build libogg libogg
build libvorbis libvorbis
build sdl2_mixer libsdl2-mixer
build freetype freetype
build harfbuzz harfbuzz
build sdl2_ttf libsdl2-ttf
build xxhash xxhash
build inih libinih

# The source package, the Debian release it came from and its version.
cut -d' ' -f1-3 "$deps"/stamps/* > "$deps/versions.txt"
read_cpu_seconds
log "Browser libraries ready in $deps ($((SECONDS - started)) s, $cpu_seconds s of processor time):"
sed 's/^/   /' "$deps/versions.txt"
