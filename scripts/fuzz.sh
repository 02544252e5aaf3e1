#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: fuzzes the readers of outside bytes, and the bundles with compositions, each target
# for so long (default: 300 seconds, all of them).
# A target with a dictionary in build/fuzz/dictionaries/ mutates with its words. What a target has learnt, and any
# input that broke it, stays in build/fuzz/corpus/.
set -euo pipefail
source "$(dirname "$0")/prepare.sh"
cd "$root"

seconds=${1:-300}
targets=("${@:2}")
((${#targets[@]} > 0)) || mapfile -t targets < <(ls tests/fuzz/seeds)

build fuzz fuzzers
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    dictionary=build/fuzz/dictionaries/$target.dict
    words=()
    [[ ! -f $dictionary ]] || words=(-dict="$dictionary")
    mkdir -p "$corpus"
    "build/fuzz/bin/fuzzers/$target" "$corpus" "tests/fuzz/seeds/$target" "${words[@]}" -max_total_time="$seconds" \
        -timeout="$(fuzz_timeout "$target")" -artifact_prefix="$corpus-" -close_fd_mask=1 -verbosity=0 -print_funcs=0 \
        -print_final_stats=1
done
