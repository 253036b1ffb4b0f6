#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, what building and running the program need;
# with --test also what the tests and the benchmarks need. Only packages that
# are missing are installed.
# Usage: scripts/setup.sh [--test]
set -euo pipefail

# The release build makes no tests; qt6-base-dev brings the OpenGL headers
# that Qt's own CMake files ask for.
run_packages=(
  g++ cmake make qt6-base-dev
  fonts-dejavu-core      # a font for the window's texts where none is installed
  qt6-translations-l10n  # Qt's German texts for its standard dialogs and boxes
)
test_packages=(
  libgtest-dev
  clang libclang-rt-dev           # the fuzz target
  valgrind                        # the memory check
  xvfb xdotool xclip imagemagick  # the end-to-end tests and the screenshot
  util-linux mount                # their private file systems and processes
  libx11-dev                      # the start-up benchmark's probe
  mawk time                       # the conversion benchmark
)

case ${1:-} in
"") packages=("${run_packages[@]}") ;;
--test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: scripts/setup.sh [--test]" >&2; exit 2 ;;
esac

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
