#!/usr/bin/env bash
# Cross-builds for 64-bit Windows on Debian: installs the MinGW-w64
# toolchain, Wine and NSIS, builds the libraries from Debian's sources into
# build-windows/deps (tools/windows/build-deps.sh), then builds the library
# check and runs it under Wine in a virtual display.
#
#   tools/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

out="$PWD/build-windows"
deps="$out/deps"
toolchain="$PWD/tools/windows/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

tools/setup-debian.sh
tools/windows/build-deps.sh "$out"

echo "== The libraries, checked under Wine"
check="$out/library-check"
cmake -S tools/windows/library_check -B "$check" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCORVANEL_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$check" -j "$jobs"
tools/windows/copy-runtime-dlls.sh "$deps" "$check" "$check/library-check.exe"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$check/"

# Wine keeps its Windows folders inside the build folder. The machine has no
# sound card, so the mixer writes to SDL's dummy device; the window is real.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init > /dev/null 2>&1 || true
fi
# Wine's desktop process stays for a while after it has set the folders up,
# without a display; programs started meanwhile would find no screen.
/usr/lib/wine/wineserver64 -w
(cd "$check" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    "$wine" library-check.exe DejaVuSans.ttf . 2> library-check.log)
