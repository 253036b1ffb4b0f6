#!/usr/bin/env bash
# Start-up time of the program against a Qt program that shows a window of
# the same size with one label, all on one private Xvfb, runs alternating.
# "Shown" is the X server's MapNotify of the titled top-level window, timed
# by startup_probe from just before the process starts.
# Fails when the program's median exceeds 1.15 times the label window's.
# The label window is the fair peer: a window with text sets up its fonts
# before it appears, as the program's does; the empty window, also timed,
# never does. So is the program without Qt's German translation, to show
# what loading it costs: the same binary, copied next to a qt.conf that
# points Qt's translations to an empty folder.
# Usage: bench/startup_benchmark.sh [BUILD_DIR] [RUNS]   (defaults: build, 100)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
runs=${2:-100}
limit=1.15
cmake --build "$build" -j4 --target adressfaehre minimal_window startup_probe >/dev/null \
    || { echo "cannot build the benchmark targets in $build" >&2; exit 2; }
target=$build/shell/adressfaehre
yardstick=$(realpath "$build/bench/minimal_window")
probe=$(realpath "$build/bench/startup_probe")
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
[[ -d $plugins ]] || { echo "qtpaths6 names no Qt plug-in folder (qt6-base-dev-tools)" >&2; exit 2; }

test_name=startup_benchmark
source tests/e2e/x_session.sh
e2e_setup "$target"
cd "$HOME"

# A qt.conf beside a program replaces Qt's built-in paths; the plug-ins must
# be named again, or the program finds no platform to show a window on.
mkdir -p "$work/untranslated/no_translations"
cp "$program" "$work/untranslated/adressfaehre"
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$plugins" "$work/untranslated/no_translations" \
    >"$work/untranslated/qt.conf"

# probe KIND: one start of the program or of a yardstick, in milliseconds.
probe() {
    case $1 in
    program) timeout 60 "$probe" "$TITLE" "$program" ;;   # set by e2e_setup
    untranslated) timeout 60 "$probe" "$TITLE" "$work/untranslated/adressfaehre" ;;
    label) timeout 60 "$probe" minimal_label "$yardstick" minimal_label "Konvertierung von Adressdaten" ;;
    empty) timeout 60 "$probe" minimal_window "$yardstick" minimal_window ;;
    esac || fail "no window from the $1"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the page cache and the font cache first; these runs are not counted.
kinds=(program label untranslated empty)
for _ in 1 2 3; do
    for kind in "${kinds[@]}"; do probe "$kind" >/dev/null; done
done

# Round k starts with kind k (mod 4), so that no kind always runs first or
# always follows the same one.
for kind in "${kinds[@]}"; do : >"$work/$kind.ms"; done
for ((k = 0; k < runs; k++)); do
    for ((i = 0; i < ${#kinds[@]}; i++)); do
        kind=${kinds[(k + i) % ${#kinds[@]}]}
        probe "$kind" >>"$work/$kind.ms"
    done
done

for kind in "${kinds[@]}"; do
    printf -v "${kind}_ms" '%s' "$(median <"$work/$kind.ms")"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ratio=$(ratio "$program_ms" "$label_ms")
spread() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%.1f to %.1f", v[1], v[NR] }'; }
printf 'start-up until the window is shown, median (min to max) of %d runs each on Xvfb:\n' "$runs"
printf '  adressfaehre                          %7.1f ms  (%s)\n' "$program_ms" "$(spread "$work/program.ms")"
printf '  minimal_window with one label         %7.1f ms  (%s)\n' "$label_ms" "$(spread "$work/label.ms")"
printf '  adressfaehre without the translation  %7.1f ms  (%s)\n' "$untranslated_ms" "$(spread "$work/untranslated.ms")"
printf '  minimal_window, empty                 %7.1f ms  (%s)\n' "$empty_ms" "$(spread "$work/empty.ms")"
printf '  ratio to the window with one label    %7s     (target: at most %s)\n' "$ratio" "$limit"
printf '  ratio to the empty window             %7s\n' "$(ratio "$program_ms" "$empty_ms")"
printf '  cost of the translation               %7.1f ms\n' "$(awk -v a="$program_ms" -v b="$untranslated_ms" 'BEGIN { print a - b }')"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || { echo "target missed"; exit 1; }
