#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a release build, once built
# with AddressSanitizer and UndefinedBehaviorSanitizer, then the bounded
# fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

if [[ -x tests/fuzz/run_fuzz.sh ]]; then
  tests/fuzz/run_fuzz.sh "${FUZZ_SECONDS:-60}"
fi
