#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian or Ubuntu.
# Only packages that are missing are installed.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev
  xvfb xdotool x11-utils imagemagick xclip libx11-dev util-linux mount
  fonts-dejavu-core
  clang libclang-rt-dev valgrind
  mawk hyperfine time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
