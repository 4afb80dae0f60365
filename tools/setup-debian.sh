#!/usr/bin/env bash
# Installs the Debian packages Corvanel needs to build, run and test, when
# they are missing. Safe to run again.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
    libcairo2-dev libfontconfig-dev libfluidsynth-dev libvorbis-dev libxxhash-dev libinih-dev timgm6mb-soundfont fonts-dejavu-core
    libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev
    libx11-dev xvfb xauth xdotool imagemagick x11-utils openbox
    dpkg-dev fakeroot file lintian devscripts desktop-file-utils appstream xdg-user-dirs
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
