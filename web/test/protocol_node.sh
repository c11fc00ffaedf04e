#!/usr/bin/env bash
# The project's protocol tests (tests/protocol/) against the WebAssembly
# build under Node, through the wrapper the build writes beside the module.
# Two shards run side by side: most of the time goes to starting Node.
#
# Usage: web/test/protocol_node.sh [protocol_tests] [engine wrapper]
#        (default: build/tests/protocol_tests and build-wasm/vorpent-node)
#
# Left out, with the reason:
# - HashAllocation.*: they cap the engine's address space (RLIMIT_AS) so
#   that the hash table cannot be allocated. Node reserves far more address
#   space than such a cap for itself and for the module's memory, so under
#   it Node cannot start at all. The browser build's allocations fail only
#   when its memory cannot grow, past 2 GB.
set -euo pipefail
tests=$(realpath "${1:-build/tests/protocol_tests}")
engine=$(realpath "${2:-build-wasm/vorpent-node}")
excluded='HashAllocation.*'

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for shard in 0 1; do
    VORPENT_BINARY=$engine VORPENT_MAX_THREADS=1 GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=$shard \
        "$tests" --gtest_filter="-$excluded" >"$logs/$shard" 2>&1 &
    pids+=($!)
done
status=0
for shard in 0 1; do
    wait "${pids[$shard]}" || status=1
done
for shard in 0 1; do
    grep -E '^\[  (FAILED|PASSED|SKIPPED) |Failure|^\[==========\] .* ran' "$logs/$shard" || true
done
if [ $status -ne 0 ]; then
    cat "$logs"/*
    echo "protocol tests under Node: failed" >&2
fi
passed=$(cat "$logs"/* | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' | paste -sd+ | bc)
echo "protocol tests under Node: $passed passed, excluded $excluded"
exit $status
