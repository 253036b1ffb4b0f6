#!/usr/bin/env bash
# Start-up time of the program against a Qt program that only shows an empty
# window of the same size, all on one private Xvfb, runs alternating.
# "Shown" is the X server's MapNotify of the titled top-level window, timed
# by startup_probe from just before the process starts.
# Fails when the program's median exceeds 1.3 times the empty window's.
# For comparison it also times the same window with one label: a window with
# text sets up its fonts before it appears, an empty one never does.
# Usage: bench/startup_benchmark.sh [BUILD_DIR] [RUNS]   (defaults: build, 100)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
runs=${2:-100}
limit=1.3
cmake --build "$build" -j4 --target adressfaehre minimal_window startup_probe >/dev/null \
    || { echo "cannot build the benchmark targets in $build" >&2; exit 2; }
target=$build/shell/adressfaehre
yardstick=$(realpath "$build/bench/minimal_window")
probe=$(realpath "$build/bench/startup_probe")

test_name=startup_benchmark
source tests/e2e/x_session.sh
e2e_setup "$target"
cd "$HOME"

# probe KIND: one start of the program or of the yardstick, in milliseconds.
probe() {
    case $1 in
    program) timeout 60 "$probe" "$TITLE" "$program" ;;   # set by e2e_setup
    yardstick) timeout 60 "$probe" minimal_window "$yardstick" minimal_window ;;
    label) timeout 60 "$probe" minimal_label "$yardstick" minimal_label "Konvertierung von Adressdaten" ;;
    esac || fail "no window from the $1"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the page cache and the font cache first; these runs are not counted.
kinds=(yardstick program label)
for _ in 1 2 3; do
    for kind in "${kinds[@]}"; do probe "$kind" >/dev/null; done
done

for kind in "${kinds[@]}"; do : >"$work/$kind.ms"; done
for ((k = 0; k < runs; k++)); do
    case $((k % 3)) in
    0) order=(yardstick program label) ;;
    1) order=(program label yardstick) ;;
    2) order=(label yardstick program) ;;
    esac
    for kind in "${order[@]}"; do
        probe "$kind" >>"$work/$kind.ms"
    done
done

program_ms=$(median <"$work/program.ms")
yardstick_ms=$(median <"$work/yardstick.ms")
label_ms=$(median <"$work/label.ms")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ratio=$(ratio "$program_ms" "$yardstick_ms")
spread() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%.1f to %.1f", v[1], v[NR] }'; }
printf 'start-up until the window is shown, median of %d runs each on Xvfb:\n' "$runs"
printf '  adressfaehre                    %7.1f ms  (%s)\n' "$program_ms" "$(spread "$work/program.ms")"
printf '  minimal_window, empty           %7.1f ms  (%s)\n' "$yardstick_ms" "$(spread "$work/yardstick.ms")"
printf '  minimal_window with one label   %7.1f ms  (%s)\n' "$label_ms" "$(spread "$work/label.ms")"
printf '  ratio to the empty window       %7s     (target: at most %s)\n' "$ratio" "$limit"
printf '  ratio to the window with label  %7s\n' "$(ratio "$program_ms" "$label_ms")"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || { echo "target missed"; exit 1; }
