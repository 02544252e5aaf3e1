#!/usr/bin/env bash
# Prints every speed and memory figure beside its target. Arguments go to Google Benchmark.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

build release
for program in "$root"/build/release/bin/benchmarks/*; do
    printf '\n%s\n' "$(basename "$program")"
    "$program" "$@"
done
