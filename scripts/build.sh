#!/usr/bin/env bash
# Builds the program into build/ with the release preset. The benchmark
# scripts build their own tools there when they need them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release --target adressfaehre -j "$(nproc)"
