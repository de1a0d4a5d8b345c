#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need. Does nothing when all
# are there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-serialport-dev qt6-multimedia-dev
    fonts-liberation xvfb xauth socat python3 poppler-utils faketime libfaketime
    openbox xdotool x11-utils libxcb1-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
