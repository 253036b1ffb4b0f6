#!/usr/bin/env bash
# The compiler's own processor check (__builtin_cpu_supports,
# __builtin_cpu_init) leaves references to symbols of its runtime library,
# which Apple's toolchain does not have: an x86-64 Mac could not link a
# library that uses it. Fails when one of the given libraries does.
# Usage: no_compiler_cpu_check.sh NM LIBRARY...
set -euo pipefail
nm=$1
shift
undefined=$("$nm" -A -u "$@")
if grep -E '__cpu_(model|indicator_init|features2)' <<<"$undefined"; then
    echo "FAIL: the objects above use the compiler's processor check" >&2
    exit 1
fi
