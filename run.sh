#!/usr/bin/env bash
# Builds patchhost and runs it with the arguments given. Without any, renders every example to out/.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

build release product
patchhost=$root/build/release/bin/patchhost
(($# == 0)) || exec "$patchhost" "$@"

mkdir -p "$root/out"
for example in "$root"/examples/*.json; do
    picture=$root/out/$(basename "$example" .json).png
    "$patchhost" run "$example" --frames 180 --size 960x540 --png "$picture"
    echo "$picture"
done
