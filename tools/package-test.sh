#!/usr/bin/env bash
# Builds the Debian package with CPack and tries it as a player would: the
# package is checked (lintian, desktop-file-validate, appstreamcli),
# installed with apt-get, played end to end from /usr/games/corvanel in a
# virtual display, then removed and purged, and the player's scores and
# settings are shown to outlive it. Installing needs root (sudo otherwise).
#
#   tools/package-test.sh [BUILD_FOLDER]    (build-package by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-package}"
jobs="$(nproc)"

# Installing and removing need root: sudo for anyone else.
as_root()
{
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

echo "== Building the Debian package in $build"
# Debian's hardening flags, as a package built by Debian's tools gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANEL_TESTS=OFF -DCORVANEL_WERROR=ON \
    -DCORVANEL_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$jobs"
rm -f "$build"/corvanel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

version="$("$build/corvanel" --version | sed -n 's/^corvanel //p')"
deb="$build/corvanel_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$build"/*.deb >&2 || true; echo "FAIL: no $deb" >&2; exit 1; }
echo "made $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "== Checking the package"
# No errors; the warnings and notes are printed for whoever reads the log.
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/corvanel.desktop"
appstreamcli validate --no-net --explain "$contents"/usr/share/metainfo/*.metainfo.xml

echo "== Installing, playing and removing the package"
if dpkg -s corvanel >/dev/null 2>&1; then
    as_root apt-get purge -y corvanel >/dev/null
fi
as_root apt-get install -y --no-install-recommends "$PWD/$deb"
# The play-through removes the package itself; whatever happens, it is not
# left installed.
trap 'rm -rf "$contents"; if dpkg -s corvanel >/dev/null 2>&1; then as_root apt-get purge -y corvanel >/dev/null; fi' EXIT
xvfb-run -a -s "-screen 0 800x600x24" bash tests/end_to_end/installed_package.sh "$build"
