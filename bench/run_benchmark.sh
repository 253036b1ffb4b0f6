#!/usr/bin/env bash
# Measures the conversion against a reference pipeline (iconv, then mawk
# with bench/reference.awk doing the same column mapping) and checks the
# targets on an export of 1,000,000 lines:
#   - convert_file at least 5 times as fast as the reference;
#   - its slowest run at most twice its median;
#   - its peak memory at most twice the export's size;
#   - its time in line with the input: from 250k to 500k to 1M lines the
#     time per MB rises by at most 1.5 times a step, a wide export
#     (10,000 columns x 10,000 lines) takes at most twice as long per MB as
#     a narrow one of the same size, and an export whose header has many
#     more fields than its lines (400,000 empty header fields over 400,000
#     lines of two fields, then 800,000 over 800,000) takes at most 1.5
#     times as long per line when both double.
# Prints the figures, ready for the README (bench/report.awk), and exits
# non-zero when a target is missed or the two client files differ. Not a
# test: ctest does not run it.
#
# The programs are timed in turn, one run each: ours, the reference, a plain
# copy of the export (the I/O floor), ours again, and so on. A series of one
# program run back to back gets the memory its last run just gave back and
# hides what a user's machine, busy with other programs, has to pay. Every
# run starts without its last output, so that none pays for discarding it.
#
#   bench/run_benchmark.sh [WORKDIR]
#
# WORKDIR (default: a temporary folder, removed afterwards) receives the
# generated exports, about 1.1 GB. Environment: BUILD_DIR (default build/,
# configured with the release preset when missing), RUNS (timed runs of each
# program, default 10), WARMUP (rounds not counted, default 1), GROWTH_RUNS
# (runs of each export for the growth, default 5; 0 leaves it out).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-10}
warmup=${WARMUP:-1}
growth_runs=${GROWTH_RUNS:-5}

for tool in iconv mawk awk cmp stat /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run_benchmark: $tool is missing" >&2; exit 2; }
done

if [[ ! -f $build/CMakeCache.txt ]]; then
  if [[ $build == "$root/build" ]]; then
    cmake --preset release -S "$root" >/dev/null
  else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  fi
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

# The three programs, each as EXPORT OUTPUT. Ours runs under /usr/bin/time
# for its peak memory, which leaves it the slower by that program's start.
ours() {
  /usr/bin/time -f %M -o "$work/peak_kb" "$convert" "$1" "$2"
}
reference() {
  iconv -f MACINTOSH -t UTF-8 "$1" | mawk -f "$root/bench/reference.awk" >"$2"
}
io_floor() {
  cat "$1" >"$2"
}

# One run of PROGRAM on EXPORT, timed by the shell to the millisecond;
# prints "WALL USER SYS PEAK_KB" in seconds, PEAK_KB "-" but for ours.
timed() { # PROGRAM EXPORT
  local program=$1 export=$2 output=$work/out_$1.tab times
  rm -f "$output" "$work/peak_kb"
  local TIMEFORMAT='%3R %3U %3S'
  if ! times=$({ time "$program" "$export" "$output" >/dev/null 2>"$work/stderr"; } 2>&1); then
    echo "run_benchmark: $program failed on $export:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  local peak=-
  [[ -s $work/peak_kb ]] && peak=$(tail -1 "$work/peak_kb")
  echo "$times $peak"
}

size_of() { stat -c %s "$1"; }

# An export with a header of LINES fields, the two names and LINES - 2 empty
# ones, over LINES lines of a name and a bank code, as a spreadsheet with
# many unused columns writes it.
long_header_export() { # LINES OUTPUT
  awk -v n="$1" 'BEGIN {
    printf "Nachname;BLZ"
    for (i = 2; i < n; i++) printf ";"
    printf "\r\n"
    for (i = 1; i <= n; i++) printf "Name%d;%d\r\n", i, 10000000 + i
  }' >"$2"
}

# Data lines of each export, by its name.
declare -A lines_of=([1m]=1000000 [500k]=500000 [250k]=250000 [wide]=10000
                     [long_400k]=400000 [long_800k]=800000)

echo "Generating exports in $work ..."
"$generate" "${lines_of[1m]}" 10 "$work/export_1m.txt"
if ((growth_runs > 0)); then
  for name in 500k 250k; do
    "$generate" "${lines_of[$name]}" 10 "$work/export_$name.txt"
  done
  "$generate" "${lines_of[wide]}" 10000 "$work/export_wide.txt"
  # A narrow export of the wide one's size, from the bytes per line of the 1M one.
  lines_of[narrow]=$(($(size_of "$work/export_wide.txt") * ${lines_of[1m]} / $(size_of "$work/export_1m.txt")))
  "$generate" "${lines_of[narrow]}" 10 "$work/export_narrow.txt"
  for name in long_400k long_800k; do
    long_header_export "${lines_of[$name]}" "$work/export_$name.txt"
  done
fi

echo "Checking that both write the same client file ..."
checked=(1m)
if ((growth_runs > 0)); then
  checked+=(wide long_400k)
fi
for name in "${checked[@]}"; do
  "$convert" "$work/export_$name.txt" "$work/ours_$name.tab"
  reference "$work/export_$name.txt" "$work/reference_$name.tab"
  if ! cmp -s "$work/ours_$name.tab" "$work/reference_$name.tab"; then
    echo "run_benchmark: the client files for export_$name.txt differ" >&2
    exit 1
  fi
  rm -f "$work/ours_$name.tab" "$work/reference_$name.tab"
done

timings=$work/timings.txt
: >"$timings"

echo "Timing in turn: ours, the reference, the I/O floor; $warmup + $runs rounds ..."
for ((round = 1; round <= warmup + runs; round++)); do
  for program in ours reference io_floor; do
    line=$(timed "$program" "$work/export_1m.txt")
    if ((round > warmup)); then
      echo "speed $program $line" >>"$timings"
    fi
  done
done

if ((growth_runs > 0)); then
  echo "Timing the growth in turn: 250k, 500k, 1m, wide, narrow, long_400k, long_800k; $growth_runs rounds ..."
  for ((round = 1; round <= growth_runs; round++)); do
    for name in 250k 500k 1m wide narrow long_400k long_800k; do
      line=$(timed ours "$work/export_$name.txt")
      read -r wall _ <<<"$line"
      echo "growth $name $wall $(size_of "$work/export_$name.txt") ${lines_of[$name]}" >>"$timings"
    done
  done
fi

awk -f "$root/bench/report.awk" -v size="$(size_of "$work/export_1m.txt")" -v lines="${lines_of[1m]}" \
  -v runs="$runs" -v warmup="$warmup" "$timings"
