#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and only those
# that are missing. Quick when everything is there already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpixman-1-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  fonts-wqy-microhei
  libsdl2-dev libosmesa6-dev freeglut3-dev libx11-dev libxtst-dev libjpeg62-turbo-dev libpng-dev
  libglib2.0-dev liblua5.4-dev
  xvfb xauth xdotool libxtst-dev
  libmuparser-dev libfparser-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
