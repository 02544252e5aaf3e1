#!/usr/bin/env bash
# Checks the formatting, then builds and runs all tests: optimised, and under the sanitizers.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"
cd "$root"

find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror

for preset in release sanitize; do
    build "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done
