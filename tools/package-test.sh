#!/usr/bin/env bash
# Builds the Debian package with CPack and tries it as a player would: the
# package is checked (lintian, hardening-check, desktop-file-validate,
# appstreamcli), installed with apt-get, played end to end from
# /usr/games/corvanel in a virtual display, then removed and purged, and the
# player's scores and settings are shown to outlive it. Last, a second build
# of the same commit in another folder must give the same package, byte for
# byte. Installing needs root (sudo otherwise).
#
#   tools/package-test.sh [BUILD_FOLDER]    (build-package by default; the
#                                           second build in BUILD_FOLDER-again)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-package}"
jobs="$(nproc)"

# Installing and removing need root: sudo for anyone else.
as_root()
{
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The package as the README's recipe makes it: the build's own flags only
# (Debian's, which the build takes from dpkg-buildflags itself), and only
# what the package ships.
make_package()
{
    local folder="$1"
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DCORVANEL_TESTS=OFF -DCORVANEL_WERROR=ON \
        -DCORVANEL_DEBIAN_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS= >/dev/null
    cmake --build "$folder" -j"$jobs"
    rm -f "$folder"/corvanel_*.deb
    (cd "$folder" && cpack -G DEB >/dev/null)
}

echo "== Building the Debian package in $build"
started=$SECONDS
# Whatever an older build left here, the check below sees this build's.
rm -f "$build"/corvanel-headless "$build"/corvanel-soak "$build"/show-scores
make_package "$build"
echo "built in $((SECONDS - started)) s"
for tool in corvanel-headless corvanel-soak show-scores; do
    [ ! -e "$build/$tool" ] || { echo "FAIL: the package build made $tool, which the package does not ship" >&2; exit 1; }
done

version="$("$build/corvanel" --version | sed -n 's/^corvanel //p')"
deb="$build/corvanel_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$build"/*.deb >&2 || true; echo "FAIL: no $deb" >&2; exit 1; }
echo "made $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "== Checking the package"
# No errors and no warnings; the notes are printed for whoever reads the log.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
# Every hardening feature but control-flow protection, which Debian 12's
# flags do not ask for yet.
hardening-check --nocfprotection "$contents/usr/lib/games/corvanel/corvanel"
desktop-file-validate "$contents/usr/share/applications/org.example.corvanel.desktop"
# Clean, not even a pedantic note; the tree's check also ties the AppStream
# data to the desktop entry it names.
appstreamcli validate --pedantic --no-net --explain "$contents"/usr/share/metainfo/org.example.corvanel.metainfo.xml
appstreamcli validate-tree --pedantic --no-net --explain "$contents"
if appstreamcli validate --pedantic --no-net "$contents"/usr/share/metainfo/org.example.corvanel.metainfo.xml |
    grep -E '^[EWIP]: '; then
    echo "FAIL: appstreamcli has something to say about the AppStream data" >&2
    exit 1
fi

echo "== Installing, playing and removing the package"
if dpkg -s corvanel >/dev/null 2>&1; then
    as_root apt-get purge -y corvanel >/dev/null
fi
as_root apt-get install -y --no-install-recommends "$PWD/$deb"
# The play-through removes the package itself; whatever happens, it is not
# left installed.
trap 'rm -rf "$contents"; if dpkg -s corvanel >/dev/null 2>&1; then as_root apt-get purge -y corvanel >/dev/null; fi' EXIT
xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash tests/end_to_end/installed_package.sh "$build"

echo "== A second build of the same commit, in another folder, gives the same package"
again="$build-again"
started=$SECONDS
make_package "$again"
echo "built again in $((SECONDS - started)) s"
if ! cmp "$deb" "$again/$(basename "$deb")"; then
    echo "FAIL: two builds of one commit made different packages; what differs:" >&2
    diff <(dpkg-deb --contents "$deb") <(dpkg-deb --contents "$again/$(basename "$deb")") >&2 || true
    diff <(dpkg-deb --info "$deb" md5sums) <(dpkg-deb --info "$again/$(basename "$deb")" md5sums) >&2 || true
    exit 1
fi
echo "PASS: the two builds made the same package, byte for byte"
