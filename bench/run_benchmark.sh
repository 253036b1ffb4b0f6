#!/usr/bin/env bash
# Measures the conversion against a reference pipeline (iconv and mawk doing
# the same column mapping) and checks the targets:
#   (a) on an export of 1,000,000 lines, convert_file is at least 5 times
#       faster;
#   (b) its peak memory is at most 2.5 times the export's size;
#   (c) its time grows in line with the input: from 250k to 500k to 1M
#       lines the time per MB rises by at most 1.5x a step, and a wide
#       export (10,000 columns x 10,000 lines) takes at most twice as long
#       as a narrow one of the same size.
# Prints a table and exits non-zero when a target is missed or the outputs
# differ. Not a test: ctest does not run it.
#
# Every timed run starts without the last run's output (hyperfine
# --prepare), for both programs alike, so that neither pays for discarding
# it. Targets are judged on medians, which the noise of a shared machine
# moves less than means.
#
#   bench/run_benchmark.sh [WORKDIR]
#
# WORKDIR (default: a temporary folder, removed afterwards) receives the
# generated exports, about 1.1 GB. Environment: BUILD_DIR (default build/),
# RUNS (timed runs per command, default 10), WARMUP (default 2).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-10}
warmup=${WARMUP:-2}

for tool in hyperfine iconv mawk cmp /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run_benchmark: $tool is missing" >&2; exit 2; }
done

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target convert_file generate_export -j4 >/dev/null
convert=$build/bench/convert_file
generate=$build/bench/generate_export

if [[ $# -ge 1 ]]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# The reference: the same mapping by the plainest means. Trailing blanks,
# TABs and the CR go, then every quote; the header names the columns
# (letter case ignored, the right-most of equal names wins); lines with the
# bank code 00000000 are skipped; a TAB inside a value becomes a blank.
cat >"$work/reference.awk" <<'EOF'
BEGIN { FS = ";"; OFS = "\t" }
{ sub(/\r$/, ""); sub(/[ \t]+$/, ""); gsub(/"/, "") }
NR == 1 {
    n = index($0, ";") ? NF : 0
    for (i = 1; i <= n; i++) {
        name = tolower($i)
        if (name == "blz") blz = i
        if (name == "kontonummer" || name == "ktonummer") konto = i
        if (name == "nachname") nachname = i
        if (name == "strasse") strasse = i
        if (name == "ort") ort = i
        if (name == "kommentar") kommentar = i
    }
    next
}
{
    gsub(/\t/, " ")
    b = blz ? $blz : ""
    if (b == "00000000") next
    print "CLIENT", (nachname ? $nachname : ""), (konto ? $konto : ""), b, \
          (strasse ? $strasse : ""), (ort ? $ort : ""), (kommentar ? $kommentar : ""), " "
}
EOF
reference() { # EXPORT OUTPUT
  echo "iconv -f MACINTOSH -t UTF-8 '$1' | mawk -f '$work/reference.awk' > '$2'"
}

size_of() { stat -c %s "$1"; }

echo "Generating exports in $work ..."
"$generate" 1000000 10 "$work/export_1m.txt"
"$generate" 500000 10 "$work/export_500k.txt"
"$generate" 250000 10 "$work/export_250k.txt"
"$generate" 10000 10000 "$work/export_wide.txt"
# A narrow export of the wide one's size, from the bytes per line of the 1M one.
narrow_lines=$(($(size_of "$work/export_wide.txt") * 1000000 / $(size_of "$work/export_1m.txt")))
"$generate" "$narrow_lines" 10 "$work/export_narrow.txt"

echo "Checking that both produce the same client file ..."
for name in 1m wide; do
  "$convert" "$work/export_$name.txt" "$work/ours_$name.tab"
  eval "$(reference "$work/export_$name.txt" "$work/reference_$name.tab")"
  if ! cmp -s "$work/ours_$name.tab" "$work/reference_$name.tab"; then
    echo "run_benchmark: the client files for export_$name.txt differ" >&2
    exit 1
  fi
  rm -f "$work/ours_$name.tab" "$work/reference_$name.tab"
done

# hyperfine, medians in milliseconds by command name: NAME MEDIAN MEAN USER SYSTEM
measure() { # CSV ARGS...
  local csv=$1
  shift
  hyperfine --style none --warmup "$warmup" --runs "$runs" --export-csv "$csv" "$@" \
    >"$csv.log" 2>&1 || { cat "$csv.log" >&2; exit 1; }
  awk -F, 'NR > 1 { printf "%s %.0f %.0f %.0f %.0f\n", $1, $4 * 1000, $2 * 1000, $5 * 1000, $6 * 1000 }' "$csv"
}

out=$work/out.tab
ref_out=$work/reference_out.tab
clean="rm -f '$out' '$ref_out'"

echo "Timing (a): ours against the reference, 1,000,000 lines ..."
speed=$(measure "$work/speed.csv" --prepare "$clean" \
  -n ours "'$convert' '$work/export_1m.txt' '$out'" \
  -n reference "$(reference "$work/export_1m.txt" "$ref_out")" \
  -n io_floor "cat '$work/export_1m.txt' > '$out'")

echo "Measuring (b): peak memory ..."
peak_kb=0
for _ in 1 2 3; do
  kb=$(/usr/bin/time -f %M "$convert" "$work/export_1m.txt" "$out" 2>&1 >/dev/null | tail -1)
  ((kb > peak_kb)) && peak_kb=$kb
done

echo "Timing (c): growth with the input ..."
growth=$(measure "$work/growth.csv" --prepare "$clean" \
  -n 250k "'$convert' '$work/export_250k.txt' '$out'" \
  -n 500k "'$convert' '$work/export_500k.txt' '$out'" \
  -n 1m "'$convert' '$work/export_1m.txt' '$out'" \
  -n wide "'$convert' '$work/export_wide.txt' '$out'" \
  -n narrow "'$convert' '$work/export_narrow.txt' '$out'")

# The table and the verdicts.
size_1m=$(size_of "$work/export_1m.txt")

awk -v speed="$speed" -v growth="$growth" -v peak_kb="$peak_kb" -v size="$size_1m" \
    -v s250="$(size_of "$work/export_250k.txt")" -v s500="$(size_of "$work/export_500k.txt")" \
    -v swide="$(size_of "$work/export_wide.txt")" -v snarrow="$(size_of "$work/export_narrow.txt")" \
    -v runs="$runs" -v warmup="$warmup" '
function load(text, into,    lines, n, i, f) {
    n = split(text, lines, "\n")
    for (i = 1; i <= n; i++) { split(lines[i], f, " "); into[f[1]] = lines[i] }
}
function col(row, k,    f) { split(row, f, " "); return f[k] }
BEGIN {
    load(speed, s); load(growth, g)
    mb = 1000000
    printf "\nmedians of %d runs after %d warm-up runs; times in ms\n\n", runs, warmup
    printf "%-44s %8s %8s %8s %8s\n", "(a) 1,000,000 lines, " sprintf("%.1f MB", size / mb), "median", "mean", "user", "system"
    printf "%-44s %8d %8d %8d %8d\n", "  convert_file", col(s["ours"], 2), col(s["ours"], 3), col(s["ours"], 4), col(s["ours"], 5)
    printf "%-44s %8d %8d %8d %8d\n", "  iconv | mawk (reference)", col(s["reference"], 2), col(s["reference"], 3), col(s["reference"], 4), col(s["reference"], 5)
    printf "%-44s %8d %8d %8d %8d\n", "  cat export > file (I/O floor)", col(s["io_floor"], 2), col(s["io_floor"], 3), col(s["io_floor"], 4), col(s["io_floor"], 5)
    ratio = col(s["reference"], 2) / col(s["ours"], 2)
    printf "  reference / convert_file: %.1fx (target: at least 5x)\n\n", ratio

    factor = peak_kb * 1024 / size
    printf "(b) peak memory of convert_file: %.0f MB = %.2fx the export (target: at most 2.5x)\n\n", peak_kb * 1024 / mb, factor

    printf "%-44s %8s %8s %10s\n", "(c) growth", "MB", "median", "ms per MB"
    split("250k 500k 1m", names, " "); sizes["250k"] = s250; sizes["500k"] = s500; sizes["1m"] = size
    label["250k"] = "250,000 lines"; label["500k"] = "500,000 lines"; label["1m"] = "1,000,000 lines"
    steepest = 0
    for (i = 1; i <= 3; i++) {
        n = names[i]; per[i] = col(g[n], 2) / (sizes[n] / mb)
        if (i > 1 && per[i] / per[i - 1] > steepest) steepest = per[i] / per[i - 1]
        printf "  %-42s %8.1f %8d %10.2f\n", label[n], sizes[n] / mb, col(g[n], 2), per[i]
    }
    printf "  %-42s %8.1f %8d %10.2f\n", "wide: 10,000 columns x 10,000 lines", swide / mb, col(g["wide"], 2), col(g["wide"], 2) / (swide / mb)
    printf "  %-42s %8.1f %8d %10.2f\n", "narrow: 10 columns, same size", snarrow / mb, col(g["narrow"], 2), col(g["narrow"], 2) / (snarrow / mb)
    wide = (col(g["wide"], 2) / swide) / (col(g["narrow"], 2) / snarrow)
    printf "  ms per MB, twice the lines against half: %.2fx at most (target: at most 1.5x)\n", steepest
    printf "  ms per MB, wide against narrow: %.2fx (target: at most 2x)\n\n", wide

    missed = 0
    if (ratio < 5) { print "MISSED: (a) speed against the reference"; missed = 1 }
    if (factor > 2.5) { print "MISSED: (b) peak memory"; missed = 1 }
    if (steepest > 1.5 || wide > 2) { print "MISSED: (c) growth with the input"; missed = 1 }
    if (!missed) print "All targets met."
    exit missed
}'
