#!/usr/bin/env bash
# Builds the program into build/ with the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release -j "$(nproc)"
