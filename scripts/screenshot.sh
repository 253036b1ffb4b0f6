#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window as it opens, on a private Xvfb.
# Usage: scripts/screenshot.sh [PROGRAM]   (default: build/shell/adressfaehre,
#        built first when missing)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
target=${1:-build/shell/adressfaehre}
[[ -x $target ]] || scripts/build.sh || exit 1

test_name=screenshot
source tests/e2e/x_session.sh
source tests/e2e/gestures.sh
e2e_setup "$target"
program_args=()
start_program
mkdir -p "$root/docs"
timeout 20 import -window "$main_window" "$root/docs/screenshot.png" || fail "import could not capture the window"
press_ende
expect_exit 0 "\"Ende\""
echo "$root/docs/screenshot.png: $(identify -format '%wx%h' "$root/docs/screenshot.png")"
