#!/usr/bin/env bash
# Checks the formatting; builds and runs all tests, optimised and under the sanitizers; compiles the fuzz targets
# and plays their seeds; runs clang-tidy.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"
cd "$root"

find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror

for preset in release sanitize; do
    build "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done

build fuzz fuzzers
for target in build/fuzz/bin/fuzzers/*; do
    name=$(basename "$target")
    report=$("$target" -timeout="$(fuzz_timeout "$name")" "tests/fuzz/seeds/$name"/* 2>&1) || { echo "$report" && exit 1; }
done

find host particles physics strokes structures -name '*.cpp' -print0 |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy -p build/fuzz --quiet --extra-arg=-fno-caret-diagnostics
echo "All tests and checks passed."
