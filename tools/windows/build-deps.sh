#!/usr/bin/env bash
# Cross-builds the libraries Corvanel links for 64-bit Windows, from Debian's
# own source packages, with Debian's MinGW-w64 toolchain.
#
#   tools/windows/build-deps.sh [BUILD_FOLDER]
#   tools/windows/build-deps.sh --tools    only installs the tools it needs
#
# Everything goes into BUILD_FOLDER (build-windows by default): the libraries
# into deps/ (DLLs in deps/bin, pkg-config files in deps/lib/pkgconfig, read
# by tools/windows/mingw-w64-x86_64.cmake), the sources and their builds into
# deps-work/. deps/versions.txt lists, for each library, the Debian source
# package, the release it came from and the version built.
#
# Debian's archive is asked for sources through a deb-src twin of each of the
# machine's own Debian entries, kept in a private apt configuration under
# deps-work/apt, so the machine's apt setup stays as it is. Each library is
# built from the newest version of its source package that the machine's
# Debian release offers and the archive serves. When the archive serves no
# version of it for that release (it may keep only the description of an old
# one), the next Debian release's sources are asked the same way, through
# twins of the same entries for that release in deps-work/apt-next. A library
# is built once per source version and recipe: a rerun skips what is already
# there.
#
# CORVANEL_WINDOWS_FLUIDSYNTH=1 also builds FluidSynth with GLib and what
# GLib needs.
set -euo pipefail

tools_only=false
if [ "${1:-}" = --tools ]; then
    tools_only=true
    shift
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-windows}" && cd "${1:-$root/build-windows}" && pwd)"
deps="$out/deps"
work="$out/deps-work"
apt_dir="$work/apt"
next_apt_dir="$work/apt-next"
toolchain="$root/tools/windows/mingw-w64-x86_64.cmake"
host=x86_64-w64-mingw32
jobs="$(nproc)"

# shellcheck source=tools/debian-source-builds.sh
. "$root/tools/debian-source-builds.sh"

# --- Tools -----------------------------------------------------------------

install_tools() {
    local packages=(
        gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        cmake ninja-build pkg-config make dpkg-dev xz-utils
        wine64 nsis xvfb xauth googletest unzip
    )
    [ "${CORVANEL_WINDOWS_FLUIDSYNTH:-0}" = 1 ] && packages+=(meson)
    install_packages "${packages[@]}"
}

# --- Building ----------------------------------------------------------------

cmake_cross() {
    local source="$1" build_dir="$2"
    shift 2
    logged "$build_dir/configure.log" cmake -S "$source" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCORVANEL_WINDOWS_DEPS="$deps" \
        -DCMAKE_INSTALL_PREFIX="$deps" \
        -DCMAKE_BUILD_TYPE=Release \
        "$@"
    logged "$build_dir/build.log" cmake --build "$build_dir" -j "$jobs"
    logged "$build_dir/install.log" cmake --install "$build_dir" --strip
}

# FreeType and HarfBuzz: TrueType outlines only; both are built into the
# font library's DLL.
build_freetype() {
    cmake_cross "$1" "$2" \
        -DBUILD_SHARED_LIBS=OFF \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# Game controllers come through XInput, DirectInput, raw input and SDL's
# own USB drivers for particular pads (HIDAPI), with SDL's game controller
# layer over them, rumble and sensors included, as on Linux; the virtual
# joystick driver, which the tests play the pads with, comes with HIDAPI.
# Without SDL2main the programs keep their own main(), and pkg-config hands
# out no -Dmain=SDL_main.
build_sdl2() {
    cmake_cross "$1" "$2" \
        -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_HIDAPI=ON -DSDL_VIRTUAL_JOYSTICK=ON -DSDL_HAPTIC=ON -DSDL_SENSOR=ON
}

# PNG only, read with the bundled stb_image and written with the bundled
# miniz: screenshots and the tests that read them back need nothing more.
build_sdl2_image() {
    local format formats=()
    for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
        formats+=("-DSDL2IMAGE_$format=OFF")
    done
    cmake_cross "$1" "$2" \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${formats[@]}"
}

# Sound effects are WAV files; music is the tracks' Ogg Vorbis renditions,
# read by the mixer's built-in decoder (stb_vorbis), and MIDI. MIDI through
# Windows' own synthesiser and the built-in Timidity cost no further library.
build_sdl2_mixer() {
    cmake_cross "$1" "$2" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF \
        -DSDL2MIXER_MIDI_NATIVE=ON -DSDL2MIXER_MIDI_TIMIDITY=ON
}

# HarfBuzz shapes the text as Debian's own font library does, so a line of
# system text comes out with the same glyph spacing, pixel for pixel.
build_harfbuzz() {
    cmake_cross "$1" "$2" \
        -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
        -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF
}

build_sdl2_ttf() {
    cmake_cross "$1" "$2" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# The frame hash (XXH3), as a static library: the same code as Debian's
# libxxhash, so the Windows programs hash frames exactly as the Linux ones.
build_xxhash() {
    cmake_cross "$1/cmake_unofficial" "$2" \
        -DBUILD_SHARED_LIBS=OFF -DXXHASH_BUILD_XXHSUM=OFF
}

# The settings file's reader: one C file, built as Debian builds it (its
# default limits), as a static library with a pkg-config file.
# Its version is Debian's upstream version: the build files of some
# releases still name the one before (59 calls itself 58).
build_inih() {
    local version="${source_version#*:}"
    version="${version%-*}"
    logged "$2/build.log" $host-gcc-posix -O2 -c "$1/ini.c" -o "$2/ini.o"
    logged "$2/archive.log" $host-ar rcs "$deps/lib/libinih.a" "$2/ini.o"
    mkdir -p "$deps/include" "$deps/lib/pkgconfig"
    cp "$1/ini.h" "$deps/include/"
    printf '%s\n' "prefix=$deps" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
        'Name: inih' 'Description: simple .INI file parser' "Version: ${version:-0}" \
        'Libs: -L${libdir} -linih' 'Cflags: -I${includedir}' > "$deps/lib/pkgconfig/inih.pc"
}

# GoogleTest for the cross-built tests, from the sources Debian's googletest
# package installs.
build_googletest() {
    cmake_cross "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
}

# --- FluidSynth and GLib -------------------------------------------------------
#
# Debian 12's FluidSynth (2.3) is built on GLib; GLib in turn needs zlib,
# PCRE2, libffi and a libintl. Built only with CORVANEL_WINDOWS_FLUIDSYNTH=1.

build_zlib() {
    (cd "$2" && logged configure.log env CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib" \
        CFLAGS=-O2 "$1/configure" --static --prefix="$deps")
    logged "$2/build.log" make -C "$2" -j "$jobs" libz.a
    logged "$2/install.log" make -C "$2" install
}

build_pcre2() {
    cmake_cross "$1" "$2" \
        -DBUILD_SHARED_LIBS=ON -DBUILD_STATIC_LIBS=OFF \
        -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
        -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF
}

# Debian's patches may touch configure.ac or m4 files, which makes make
# want to run the autotools again; the generated files that came with the
# sources are used as they are, so they are made the newer ones.
freeze_autotools() {
    local source="$1" name
    for name in aclocal.m4 configure config.h.in Makefile.in; do
        find "$source" -name "$name" -exec touch {} +
        sleep 1
    done
}

autotools_cross() {
    local configure="$1" build_dir="$2"
    shift 2
    freeze_autotools "$(dirname "$configure")"
    (cd "$build_dir" && logged configure.log "$configure" --host="$host" --prefix="$deps" \
        --enable-shared --disable-static --disable-dependency-tracking \
        CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS=-O2 "$@")
}

build_libffi() {
    autotools_cross "$1/configure" "$2" --disable-docs --disable-multi-os-directory
    logged "$2/build.log" make -C "$2" -j "$jobs"
    logged "$2/install.log" make -C "$2" install-strip
}

# Only the runtime's libintl: GLib wants its functions, the game shows no
# translated text.
build_libintl() {
    autotools_cross "$1/gettext-runtime/configure" "$2" \
        --disable-java --disable-csharp --disable-libasprintf --disable-c++ --disable-openmp \
        --disable-curses --without-emacs --without-libiconv-prefix
    logged "$2/build.log" make -C "$2/intl" -j "$jobs"
    logged "$2/install.log" make -C "$2/intl" install-strip
}

build_glib() {
    cat > "$2/cross.ini" <<CROSS
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = '$deps/lib/pkgconfig'

[built-in options]
c_args = ['-I$deps/include']
c_link_args = ['-L$deps/lib']
cpp_args = ['-I$deps/include']
cpp_link_args = ['-L$deps/lib']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
    logged "$2/configure.log" meson setup "$2/build" "$1" --cross-file "$2/cross.ini" \
        --prefix "$deps" --libdir lib --buildtype release --default-library shared --wrap-mode nodownload \
        -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false \
        -Dsysprof=disabled -Dlibelf=disabled -Dselinux=disabled -Dxattr=false -Dlibmount=disabled \
        -Ddtrace=false -Dsystemtap=false -Dglib_debug=disabled
    logged "$2/build.log" ninja -C "$2/build" -j "$jobs"
    logged "$2/install.log" meson install -C "$2/build" --no-rebuild --strip
}

# The synthesiser alone: the game renders it into the mixer's buffer, so no
# audio or MIDI driver, no file renderer, no shell, no network.
build_fluidsynth() {
    local feature features=()
    for feature in alsa aufile coreaudio coremidi dbus dsound ipv6 jack ladspa lash libinstpatch \
        libsndfile midishare network oboe openmp opensles oss pipewire portaudio pulseaudio \
        readline sdl2 systemd threads wasapi waveout winmidi; do
        features+=("-Denable-$feature=OFF")
    done
    cmake_cross "$1" "$2" -DBUILD_SHARED_LIBS=ON "${features[@]}"
}

# --- Main ----------------------------------------------------------------------

install_tools
$tools_only && exit 0
setup_apt_sources
mkdir -p "$deps" "$work"
started=$SECONDS

build freetype freetype
build harfbuzz harfbuzz
build sdl2 libsdl2
build sdl2_image libsdl2-image
build sdl2_mixer libsdl2-mixer
build sdl2_ttf libsdl2-ttf
build xxhash xxhash
build inih libinih
build_installed_source googletest googletest /usr/src/googletest
if [ "${CORVANEL_WINDOWS_FLUIDSYNTH:-0}" = 1 ]; then
    build zlib zlib
    build pcre2 pcre2
    build libffi libffi
    build libintl gettext
    build glib glib2.0
    build fluidsynth fluidsynth
fi

# The source package, the Debian release it came from and its version.
cut -d' ' -f1-3 "$deps"/stamps/* > "$deps/versions.txt"
read_cpu_seconds
log "Windows libraries ready in $deps ($((SECONDS - started)) s, $cpu_seconds s of processor time):"
sed 's/^/   /' "$deps/versions.txt"
