#!/usr/bin/env bash
# Sets up, test tools included, builds and runs every test: once in a release
# build with warnings as errors, once more on the plain byte loops alone and
# without the calls only Linux has (without the end-to-end tests, which need
# a display), once built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
jobs=$(nproc)

for preset in ci portable asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

tests/fuzz/run_fuzz.sh "${FUZZ_SECONDS:-60}"
