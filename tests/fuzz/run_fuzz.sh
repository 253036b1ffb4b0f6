#!/usr/bin/env bash
# Builds the fuzz target with clang and libFuzzer and runs it for a bounded
# time (seconds, default 60) on a copy of the seed corpus. Any finding fails
# the run; its input is left in build-fuzz/findings/ and belongs in
# tests/fuzz/corpus/ as a regression case once mended.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build_dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DADRESSFAEHRE_FUZZ=ON -DBUILD_TESTING=ON -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build_dir" --target conversion_fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work"/
mkdir -p "$build_dir/findings"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build_dir/tests/fuzz/conversion_fuzz" "$work" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$build_dir/findings/" -print_final_stats=1
echo "fuzz run: no finding in ${seconds} s"
